#pragma once
// Reads a text stream line by line. A line ends at a line feed, a carriage
// return, or a carriage return followed by a line feed; the line end is not
// part of the line. At the end of the stream every read gives an empty line,
// which the readers of the file formats take as a missing element.

#include <istream>
#include <string>

namespace cvx::datafiles {

class TextLineReader {
public:
    explicit TextLineReader(std::istream& in) : fIn(in) {}

    std::string ReadLine();
    bool AtEnd();

private:
    std::istream& fIn;
};

}  // namespace cvx::datafiles
