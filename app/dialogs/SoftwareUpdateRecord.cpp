#include "SoftwareUpdateRecord.h"

#include <QXmlStreamReader>
#include <vector>

namespace cvx::dialogs::update {

std::string UpdateRecord::Find(const std::string& key) const {
    auto it = entries_.find(QString::fromStdString(key).toCaseFolded());
    return it == entries_.end() ? std::string() : it->second.toStdString();
}

std::optional<UpdateRecord> ReadUpdateRecord(const QByteArray& content, const QString& name) {
    // A streaming read: no tree is built, so deep nesting costs no stack.
    QXmlStreamReader xml(content);
    std::vector<QString> open;  // names of the open elements
    std::optional<UpdateRecord> record;
    size_t recordDepth = 0;     // depth of the record element while inside it
    QString text;               // the current run of text
    bool inText = false;

    // A text run ends at any markup; inside the record it becomes an entry
    // of the element that holds it.
    auto endText = [&] {
        if (inText && recordDepth != 0) record->Set(open.back(), text);
        text.clear();
        inText = false;
    };

    while (!xml.atEnd()) {
        switch (xml.readNext()) {
            case QXmlStreamReader::StartElement:
                endText();
                open.push_back(xml.qualifiedName().toString());
                if (!record && open.size() == 2 && open.back().compare(name, Qt::CaseInsensitive) == 0) {
                    record.emplace();
                    recordDepth = 2;
                }
                break;
            case QXmlStreamReader::EndElement:
                endText();
                if (open.size() == recordDepth) recordDepth = 0;
                open.pop_back();
                break;
            case QXmlStreamReader::Characters:
                if (xml.isCDATA()) {
                    endText();
                } else {
                    text += xml.text();
                    inText = true;
                }
                break;
            default:
                endText();
                break;
        }
    }
    if (xml.hasError()) throw XmlException(xml.errorString().toStdString(), static_cast<int>(xml.error()));
    return record;
}

}  // namespace cvx::dialogs::update
