// Error texts: default table, language file parser and lookup.
#include "ErrorTexts.h"

#include <dlfcn.h>

#include <atomic>
#include <cstring>
#include <fstream>
#include <iterator>
#include <mutex>
#include <vector>

namespace qvsc {

const DefaultErrorText deferrors[] = {
    {0x00000000, L"Erroneous error i.e. no error."},
    {0xE0000001, L"Unexpected internal driver state was encountered."},
    {0xE0000002, L"The device returned unexpected data as a response to the measure command."},
    {0xE0000003, L"Invalid input parameters."},
    {0xE0000004, L"The device is (was) not opened."},
    {0xE0000005, L"A write operation to the device has timed out."},
    {0xE0000006, L"A read operation from the device has timed out."},
    {0xE0000007,
     L"The output mode passed is not available. Most probably the device does not have a full "
     L"profile."},
    {0xE0000008, L"Could not load the low level USB driver bundle."},
    {0xE000000B, L"Unknown device type."},
    // libusb's LIBUSB_ERROR_ACCESS, passed through by the open.
    {0xFFFFFFFD,
     L"The instrument is attached, but this user may not open it: run "
     L"scripts/install-udev-rule.sh, then plug it in again."},
    {0xE0010001, L"Bad parameter send to function."},
    {0xE0010010, L"Attempted to perform smbus read/write with SI cleared."},
    {0xE0010011, L"No response from smbus peripheral."},
    {0xE0010012, L"Timeout during smbus read operation."},
    {0xE001001F, L"Invalid smbus state."},
    {0xE0010040, L"Invalid parameter during attempt at channel measurement."},
    {0xE0010041, L"Unmatched samping rates during attempt at parallel channel measurements."},
    {0xE0010050, L"Profile parsing failed."},
    {0xE0010051, L"Could not read profile."},
    {0xE0010052, L"Could not write profile."},
    {0xE0010053, L"Measurement after auto triggering could be bad (i.e. user moved too fast)."},
    {0xE0010070, L"Unsupported command."},
    {0xE0010071, L"FLASH reports error during programming."},
    {0xE0010072, L"CRC signature did not match data."},
    {0xE0010073, L"FLASH memory lock/unlock command failed."},
    {0xE0010080, L"Unrecognized memory address."},
    {0xE0010081, L"USB read error."},
    {0xE0010082, L"USB write error."},
    {0xE00100F0, L"Could not get semaphore"},
    {0xE00100F1, L"QVSC_ERR_UNDEF_ISR1"},
    {0xE00100F2, L"QVSC_ERR_UNDEF_ISR2"},
    {0xE00100F3, L"QVSC_ERR_UNDEF_ISR3"},
    {0xE00100F4, L"QVSC_ERR_UNDEF_ISR4"},
    {0xE00100F6, L"QVSC_ERR_UNDEF_ISR6"},
    {0xE00100F9, L"QVSC_ERR_UNDEF_ISR9"},
    {0xE00100FA, L"QVSC_ERR_UNDEF_ISR10"},
    {0xE00100FB, L"QVSC_ERR_UNDEF_ISR11"},
    {0xE00100FD, L"QVSC_ERR_UNDEF_ISR13"},
    {0xE00100FF, L"QVSC_ERR_UNDEF_ISR15"},
    {0xE00100C0, L"Device locked."},
    {0xE00100C1, L"Storege full."},
    {0xE00100C2, L"Writing to storage failed."},
    {0xE00100C3, L"Reading from storage failed."},
    {0xE00100C4, L"Deleteing from storage failed."},
    {0xE00100C5, L"File not found."},
    {0xE00100C6, L"Not enough data."},
    {0xE00100C7, L"Invalid password."},
};
const size_t deferrorsCount = std::size(deferrors);

namespace {

ErrorMap error_map;
std::once_flag loadOnce;
// Set once the map is complete; lookups before that see no texts and never
// touch the map while it is being filled.
std::atomic<bool> loaded{false};

uint64_t SignExtended(uint32_t code) { return static_cast<uint64_t>(static_cast<int64_t>(static_cast<int32_t>(code))); }

bool IsSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// The code in front of the '=' read as the C library's strtoul reads an
// unsigned 64-bit number: blanks, a sign, decimal digits; a minus negates
// modulo 2^64, an overflow gives the largest value. Returns where reading
// ended: the start of the line when there are no digits.
const char* ReadCode(const char* p, const char* end, uint64_t* code) {
  const char* start = p;
  while (p < end && IsSpace(*p)) ++p;
  bool negative = false;
  if (p < end && (*p == '+' || *p == '-')) negative = *p++ == '-';
  const char* digits = p;
  uint64_t value = 0;
  bool overflow = false;
  for (; p < end && *p >= '0' && *p <= '9'; ++p) {
    const unsigned d = static_cast<unsigned>(*p - '0');
    if (value > (UINT64_MAX - d) / 10) overflow = true;
    value = value * 10 + d;
  }
  if (p == digits) {
    *code = 0;
    return start;
  }
  *code = overflow ? UINT64_MAX : (negative ? 0 - value : value);
  return p;
}

// UTF-8 bytes into wide characters, at most `limit` of them, stopping at a
// zero byte. False for bytes that are not UTF-8.
bool Widen(const char* p, const char* end, size_t limit, std::wstring* out) {
  out->clear();
  while (p < end && *p != '\0' && out->size() < limit) {
    const auto b = static_cast<unsigned char>(*p);
    unsigned extra = 0;
    uint32_t cp = 0;
    if (b < 0x80) {
      cp = b;
    } else if (b >= 0xC2 && b <= 0xDF) {
      extra = 1;
      cp = b & 0x1F;
    } else if (b >= 0xE0 && b <= 0xEF) {
      extra = 2;
      cp = b & 0x0F;
    } else if (b >= 0xF0 && b <= 0xF4) {
      extra = 3;
      cp = b & 0x07;
    } else {
      return false;
    }
    if (static_cast<size_t>(end - p) <= extra) return false;
    for (unsigned i = 1; i <= extra; ++i) {
      const auto c = static_cast<unsigned char>(p[i]);
      if ((c & 0xC0) != 0x80) return false;
      cp = cp << 6 | (c & 0x3F);
    }
    if ((extra == 2 && (cp < 0x800 || (cp >= 0xD800 && cp <= 0xDFFF))) ||
        (extra == 3 && (cp < 0x10000 || cp > 0x10FFFF)))
      return false;
    out->push_back(static_cast<wchar_t>(cp));
    p += 1 + extra;
  }
  return true;
}

void ParseLine(const char* line, const char* end, ErrorMap& map) {
  if (line == end || *line == ';') return;  // comment
  const char* equals = static_cast<const char*>(std::memchr(line, '=', static_cast<size_t>(end - line)));
  if (!equals) return;
  uint64_t code = 0;
  if (ReadCode(line, equals, &code) != equals) return;  // the code must end at the '='
  std::wstring rest;
  if (!Widen(equals, end, kMaxLineChars, &rest)) return;
  const size_t first = rest.find(L'"');
  const size_t last = rest.rfind(L'"');
  if (first == std::wstring::npos || last <= first + 1) return;  // needs one character
  map[code] = rest.substr(first + 1, last - first - 1);
}

void Load() {
  for (const DefaultErrorText& row : deferrors) error_map[SignExtended(row.code)] = row.text;
  // Beside the library, not in whatever folder the program was started from.
  std::ifstream file(ModuleFolder() + "/" + kLanguageFileName, std::ios::binary);
  if (!file) return;
  const std::vector<char> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  if (file.bad()) return;
  ParseLanguageFile(bytes.data(), bytes.size(), error_map);
}

}  // namespace

void ParseLanguageFile(const char* data, size_t size, ErrorMap& map) {
  const char* const end = data + size;
  const char* line = data;
  // Lines end in carriage return and line feed; the next line starts two bytes
  // after the carriage return. A last line without one is not read.
  while (line < end) {
    const char* cr = static_cast<const char*>(std::memchr(line, '\r', static_cast<size_t>(end - line)));
    if (!cr) break;
    ParseLine(line, cr, map);
    if (end - cr <= 2) break;
    line = cr + 2;
  }
}

std::string ModuleFolder() {
  Dl_info info{};
  if (dladdr(reinterpret_cast<void*>(&ModuleFolder), &info) == 0 || !info.dli_fname) return ".";
  std::string path = info.dli_fname;
  const size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

void ReadLanguageFile2() {
  std::call_once(loadOnce, [] {
    try {
      Load();
    } catch (...) {
      // A failure while reading keeps what was stored.
    }
    loaded.store(true, std::memory_order_release);
  });
}

uint64_t GetErrorMessage(uint64_t code, wchar_t* buffer, uint32_t size) {
  if (!buffer || size == 0) return code;
  const std::wstring* text = nullptr;
  if (loaded.load(std::memory_order_acquire)) {
    auto it = error_map.find(code);
    if (it != error_map.end()) text = &it->second;
  }
  const size_t n = text ? std::min<size_t>(text->size(), size - 1) : 0;
  if (n > 0) std::wmemcpy(buffer, text->data(), n);
  std::wmemset(buffer + n, L'\0', size - n);
  return code;
}

}  // namespace qvsc
