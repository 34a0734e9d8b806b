// A small reader for the comma-separated tables packed with the game. Commas
// inside quotes are not protected: a value that needs a comma writes "|".
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace gb {

class CSVReader {
public:
    static constexpr const char* SPLIT_RE = ",";
    static constexpr const char* LINE_SPLIT_RE = "\\r\\n|\\n\\r|\\n|\\r";
    static constexpr char TRIM_CHARS = '"';
    static constexpr char comma = '|';

    using Row = std::map<std::string, std::string>;

    /// One row per line after the header, keyed by the header's column
    /// names; lines whose first field is empty are skipped.
    static std::vector<Row> Read(std::string_view data);
    /// The same, from a packed text resource (empty when it is missing).
    static std::vector<Row> ReadFile(const std::string& file);
    /// Each column's values in line order (lines with an empty first field too).
    static std::map<std::string, std::vector<std::string>> ReadPro(std::string_view data);
    static std::map<std::string, std::vector<std::string>> ReadProFile(const std::string& file);

    /// Lines split at CR LF, LF CR, LF or CR (empty lines kept).
    static std::vector<std::string_view> SplitLines(std::string_view data);
    /// A field without its surrounding quotes, "|" read as ",".
    static std::string Clean(std::string_view field);
};

}  // namespace gb
