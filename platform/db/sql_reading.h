#pragma once
// The settings of a server session that change how the server reads SQL text, with the
// values every connection of the program sets. A restore's check of a dump reads the text
// by these values, so a restore runs only on a session that has them.
#include <array>

namespace tarix::db {

struct SqlReadingSetting {
    const char *name;
    const char *value; // as the server shows it (SHOW, current_setting)
};

// standard_conforming_strings: '...' holds backslashes as they stand (off, a backslash
// escapes the next character, a quote among them). client_encoding: the bytes of the text
// are UTF-8 (in another encoding a byte of a character may be taken for a backslash or a
// quote).
inline constexpr std::array<SqlReadingSetting, 2> kSqlReadingSettings{{
    {"standard_conforming_strings", "on"},
    {"client_encoding", "UTF8"},
}};

} // namespace tarix::db
