#pragma once
// The record of an update reply: the first direct child of the document
// element with the record's name, flattened. Every run of text below it
// gives one entry named after the element that directly holds the text; a
// later text replaces an earlier one of the same name. Attributes, comments
// and CDATA sections give nothing. Names are compared without regard to
// letter case.

#include <QByteArray>
#include <QString>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>

namespace cvx::dialogs::update {

// The reply is not well-formed XML: the reader's message and error number.
class XmlException : public std::runtime_error {
public:
    XmlException(const std::string& message, int number) : std::runtime_error(message), number_(number) {}
    int Number() const { return number_; }

private:
    int number_;
};

class UpdateRecord {
public:
    void Set(const QString& key, const QString& value) { entries_[key.toCaseFolded()] = value; }
    // The text stored under key, or the empty text.
    std::string Find(const std::string& key) const;
    size_t Size() const { return entries_.size(); }

private:
    std::map<QString, QString> entries_;  // by case-folded name
};

// Reads the whole reply; the record named `name`, or none when the document
// element has no direct child of that name. Throws XmlException when the
// reply is not well-formed.
std::optional<UpdateRecord> ReadUpdateRecord(const QByteArray& content, const QString& name);

}  // namespace cvx::dialogs::update
