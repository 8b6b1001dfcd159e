#pragma once
// The framework's file types: records named by a MIME-like word pair, with
// their extensions. An open dialog's filter is a list of type names
// separated by semicolons and offers the files whose extension belongs to
// one of the named types. Extensions compare regardless of letter case.

#include <QString>
#include <string>
#include <string_view>
#include <vector>

namespace cvx::fw {

struct FileType {
    std::string Name;        // "text/XML"
    std::string Extensions;  // ".xml" or ".tif;.tiff", in order
    std::string MacType;
    std::string MacCreator;
    std::string MIMEType;
    bool Imported = false;
    std::string ConformsTo;
    std::string UTI;

    // The extensions one by one, each with its full stop.
    std::vector<std::string> ExtensionList() const;
};

// Registers a record; the registry keeps it until the program ends and
// returns the same address for it from then on.
const FileType* RegisterFileType(const FileType& type);
// The registered type of that exact name, or null.
const FileType* FindFileType(std::string_view name);

// The extensions (lower case, each once, in filter order) that a filter
// offers; unknown type names add nothing.
std::vector<std::string> FilterExtensions(std::string_view filter);
// True when the file name's extension is one of the filter's.
bool FilterMatches(std::string_view filter, std::string_view fileName);
// The name of the first registered type whose extensions hold the file
// name's extension; empty when none does.
std::string FileTypeNameOf(std::string_view fileName);
// The filter in Qt's file-dialog form, matching either letter case:
// "text/XML (*.[xX][mM][lL])".
QString QtNameFilter(std::string_view filter);

}  // namespace cvx::fw
