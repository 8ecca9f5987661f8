/*
 * Turns journal entries into checksummed text lines and back. Writing joins fields with spaces,
 * passes raw bytes through Hex and ends in Sealed; reading goes the other way, testing the
 * checksum before the fields are split. ReadJournal walks a whole journal and stops at the first
 * fault, while ReadEntryLine takes a single line and also accepts the step marks. The only state
 * kept between calls is the checksum table.
 */
#include "platform/journal_format.h"

#include <array>
#include <charconv>
#include <cstdio>

namespace platform::journal {
namespace {

constexpr std::string_view kMagic = "VYXJ";

// Table-driven CRC-32 with the usual reflected polynomial, the register inverted at start and end;
// "123456789" gives cbf43926. A different result here would make existing journals read as
// damaged.
uint32_t Crc32(std::string_view bytes) {
  static const auto table = [] {
    std::array<uint32_t, 256> t{};
    for (uint32_t i = 0; i < 256; ++i) {
      uint32_t c = i;
      for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      t[i] = c;
    }
    return t;
  }();
  uint32_t crc = 0xFFFFFFFFu;
  for (const char ch : bytes) crc = table[(crc ^ static_cast<uint8_t>(ch)) & 0xFF] ^ (crc >> 8);
  return crc ^ 0xFFFFFFFFu;
}

// The checksum is zero-padded to a fixed width, so Unsealed can find it from the line's end. A
// space, eight digits and the terminator fill the ten bytes.
std::string Sealed(const std::string& payload) {
  char crc[10];
  std::snprintf(crc, sizeof crc, " %08x", Crc32(payload));
  return payload + crc + "\n";
}

std::string Hex(std::string_view bytes) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string hex;
  hex.reserve(bytes.size() * 2 + 1);
  for (const char ch : bytes) {
    // Without the cast a byte such as 0xE9 could be a negative char and index before the digits;
    // with it the result is "e9".
    hex += kDigits[static_cast<uint8_t>(ch) >> 4];
    hex += kDigits[static_cast<uint8_t>(ch) & 15];
  }
  return hex.empty() ? "-" : hex;  // a field is never empty
}

// An odd digit count or a non-hex character fails, leaving in `bytes` what was decoded so far.
// "4g" fails on the end check, as from_chars stops after the 4.
bool FromHex(std::string_view hex, std::string& bytes) {
  bytes.clear();
  if (hex == "-") return true;
  if (hex.size() % 2) return false;
  for (size_t i = 0; i < hex.size(); i += 2) {
    unsigned value = 0;
    const auto [end, error] = std::from_chars(hex.data() + i, hex.data() + i + 2, value, 16);
    if (error != std::errc() || end != hex.data() + i + 2) return false;
    bytes += static_cast<char>(value);
  }
  return true;
}

// The views point into the text behind `line`, which must outlive them. Two spaces in a row give
// an empty field, but a trailing space gives none, so an empty last value would change the field
// count.
std::vector<std::string_view> Fields(std::string_view line) {
  std::vector<std::string_view> fields;
  while (!line.empty()) {
    const size_t space = line.find(' ');
    fields.push_back(line.substr(0, space));
    if (space == std::string_view::npos) break;
    line.remove_prefix(space + 1);
  }
  return fields;
}

template <class Number>
bool ToNumber(std::string_view field, Number& value) {
  const auto [end, error] = std::from_chars(field.data(), field.data() + field.size(), value);
  return error == std::errc() && end == field.data() + field.size();
}

// The payload of a line whose checksum holds; false otherwise.
bool Unsealed(std::string_view line, std::string_view& payload) {
  if (line.size() < 10 || line[line.size() - 9] != ' ') return false;
  uint32_t crc = 0;
  const std::string_view digits = line.substr(line.size() - 8);
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), crc, 16);
  if (error != std::errc() || end != digits.data() + digits.size()) return false;
  payload = line.substr(0, line.size() - 9);
  return Crc32(payload) == crc;
}

// Takes only the input kinds, so a step mark in a journal file counts as damage. The exact field
// count stands first in each return, so f[4] and f[5] are not read when missing. On false, `entry`
// may be partly filled.
bool ParseEntry(const std::vector<std::string_view>& f, Entry& entry) {
  if (f.size() < 4 || f[0].size() != 1) return false;
  entry = Entry{};
  if (!ToNumber(f[1], entry.step) || !ToNumber(f[2], entry.ms) || entry.step < 0) return false;
  switch (f[0][0]) {
    case Entry::Key:
    case Entry::Extended:
      entry.kind = static_cast<Entry::Kind>(f[0][0]);
      return f.size() == 4 && ToNumber(f[3], entry.x) && entry.x >= 0 && entry.x <= 255;
    case Entry::Paste:
      entry.kind = Entry::Paste;
      return f.size() == 4 && FromHex(f[3], entry.text);
    case Entry::Pointer:
      entry.kind = Entry::Pointer;
      return f.size() == 6 && ToNumber(f[3], entry.x) && ToNumber(f[4], entry.y) && ToNumber(f[5], entry.buttons);
    default:
      return false;
  }
}

bool ParseMark(const std::vector<std::string_view>& f, Entry& entry) {
  entry = Entry{};
  entry.kind = static_cast<Entry::Kind>(f[0][0]);
  return f.size() == 3 && ToNumber(f[1], entry.step) && ToNumber(f[2], entry.ms) && entry.step >= 0;
}

bool ParseAnyEntry(const std::vector<std::string_view>& f, Entry& entry) {
  if (f.empty() || f[0].size() != 1) return false;
  switch (f[0][0]) {
    case Entry::StepMark:
    case Entry::CatchUpMark:
      return ParseMark(f, entry);
    default:
      return ParseEntry(f, entry);
  }
}

}  // namespace

// A space in `program` or `build` would add a field, and ReadJournal wants exactly four.
std::string HeaderLine(std::string_view program, std::string_view build) {
  return Sealed(std::string(kMagic) + " " + std::to_string(kFormatVersion) + " " + std::string(program) + " " +
                std::string(build));
}

std::string StartLine(std::string_view platformState, std::string_view programState) {
  return Sealed("S " + Hex(platformState) + " " + Hex(programState));
}

// Key code 13 at step 120 and 4500 ms becomes "K 120 4500 13" before sealing.
std::string EntryLine(const Entry& entry) {
  std::string line =
      std::string(1, entry.kind) + " " + std::to_string(entry.step) + " " + std::to_string(entry.ms);
  switch (entry.kind) {
    case Entry::Key:
    case Entry::Extended:
      line += " " + std::to_string(entry.x);
      break;
    case Entry::Paste:
      line += " " + Hex(entry.text);
      break;
    case Entry::Pointer:
      line += " " + std::to_string(entry.x) + " " + std::to_string(entry.y) + " " + std::to_string(entry.buttons);
      break;
    case Entry::StepMark:
    case Entry::CatchUpMark:
      break;
  }
  return Sealed(line);
}

bool ReadEntryLine(std::string_view line, Entry& entry) {
  std::string_view payload;
  return Unsealed(line, payload) && ParseAnyEntry(Fields(payload), entry);
}

Reading ReadJournal(std::string_view text, std::string_view program, std::string_view build, Contents& contents,
                    std::string& why) {
  contents = Contents{};
  size_t lineNumber = 0;
  for (size_t pos = 0; pos < text.size();) {
    const size_t end = text.find('\n', pos);
    if (end == std::string_view::npos) break;  // torn: written only in part
    const std::string_view line = text.substr(pos, end - pos);
    ++lineNumber;
    std::string_view payload;
    if (!Unsealed(line, payload)) {
      why = "line " + std::to_string(lineNumber) + " is damaged";
      return Reading::Damaged;
    }
    const auto f = Fields(payload);
    if (lineNumber == 1) {
      if (f.size() != 4 || f[0] != kMagic) {
        why = "it is no journal";
        return Reading::Damaged;
      }
      if (f[1] != std::to_string(kFormatVersion) || f[2] != program || f[3] != build) {
        why = "it was written by " + std::string(f[2]) + " " + std::string(f[3]) + " (format " +
              std::string(f[1]) + ")";
        return Reading::Foreign;
      }
    } else if (lineNumber == 2) {
      if (f.size() != 3 || f[0] != "S" || !FromHex(f[1], contents.platformState) ||
          !FromHex(f[2], contents.programState)) {
        why = "its start is damaged";
        return Reading::Damaged;
      }
    } else {
      Entry entry;
      // Steps may repeat but not go back: 5, 5, 7 is read, 5 then 4 is damage.
      if (!ParseEntry(f, entry) || (!contents.entries.empty() && entry.step < contents.entries.back().step)) {
        why = "line " + std::to_string(lineNumber) + " is damaged";
        return Reading::Damaged;
      }
      contents.entries.push_back(std::move(entry));
    }
    pos = end + 1;
    // Counts only lines that passed: with lines of 20, 30 and 15 bytes and a torn tail of 7, it
    // ends at 65.
    contents.wholeLength = pos;
  }
  // Reached with an empty text too, or when the second line was torn.
  if (lineNumber < 2) {
    why = "it ends before its start";
    return Reading::Damaged;
  }
  return Reading::Read;
}

}  // namespace platform::journal
