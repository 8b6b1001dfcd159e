/*
 * Both methods work on the stream's buffer directly: ReadLine takes characters one by one and sets
 * eofbit itself when the buffer runs dry, while AtEnd only peeks and consumes nothing.
 */
#include "TextLineReader.h"

namespace cvx::datafiles {

std::string TextLineReader::ReadLine() {
    std::string line;
    std::streambuf* buffer = fIn.rdbuf();
    if (buffer == nullptr) return line;
    using Traits = std::istream::traits_type;
    for (;;) {
        const Traits::int_type c = buffer->sbumpc();
        if (Traits::eq_int_type(c, Traits::eof())) {
            fIn.setstate(std::ios::eofbit);
            break;
        }
        const char ch = Traits::to_char_type(c);
        if (ch == '\n') break;
        if (ch == '\r') {
            // Taking the line feed of a CR-LF pair keeps the next read from returning an empty
            // line.
            if (Traits::eq_int_type(buffer->sgetc(), Traits::to_int_type('\n'))) buffer->sbumpc();
            break;
        }
        line += ch;
    }
    return line;
}

bool TextLineReader::AtEnd() {
    std::streambuf* buffer = fIn.rdbuf();
    using Traits = std::istream::traits_type;
    return buffer == nullptr || Traits::eq_int_type(buffer->sgetc(), Traits::eof());
}

}  // namespace cvx::datafiles
