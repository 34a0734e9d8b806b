/*
 * Turns packed comma-separated text into string tables, row by row or column by column. Both forms
 * split the text into views of lines, then of fields, take the first line as the header, and copy
 * each value into a string of its own as they store it. The views point into the source text, so
 * that text must outlive the parse. Header names are used as written, quotes included.
 */
#include "data/CSVReader.h"

#include "platform/system/Log.h"
#include "platform/system/Storage.h"

namespace gb {

namespace {

// Yields one field more than there are commas: an empty line gives one empty field, and "a,,b"
// gives three.
std::vector<std::string_view> SplitFields(std::string_view line) {
    std::vector<std::string_view> fields;
    size_t start = 0;
    while (true) {
        const size_t at = line.find(',', start);
        fields.push_back(line.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
        if (at == std::string_view::npos) break;
        start = at + 1;
    }
    return fields;
}

std::string LoadPacked(const std::string& file) {
    // Without a Storage the result is empty and nothing is logged; the parsers turn empty text
    // into an empty table.
    if (!Storage::Exists()) return {};
    if (auto text = Storage::Get().ReadPacked(file)) return *text;
    Log::Warning("CSVReader: no packed file ", file);
    return {};
}

}  // namespace

std::vector<std::string_view> CSVReader::SplitLines(std::string_view data) {
    std::vector<std::string_view> lines;
    size_t start = 0;
    size_t i = 0;
    while (i < data.size()) {
        const char c = data[i];
        if (c == '\r' || c == '\n') {
            lines.push_back(data.substr(start, i - start));
            const char next = i + 1 < data.size() ? data[i + 1] : '\0';
            // CR LF and LF CR are one break each.
            i += ((c == '\r' && next == '\n') || (c == '\n' && next == '\r')) ? 2 : 1;
            start = i;
        } else {
            ++i;
        }
    }
    // A break at the very end adds no empty line: "a\n" gives one line, while "a\n\nb" gives
    // three.
    if (start < data.size()) lines.push_back(data.substr(start));
    return lines;
}

std::string CSVReader::Clean(std::string_view field) {
    while (!field.empty() && field.front() == TRIM_CHARS) field.remove_prefix(1);
    while (!field.empty() && field.back() == TRIM_CHARS) field.remove_suffix(1);
    std::string out(field);
    for (char& c : out)
        if (c == comma) c = ',';
    return out;
}

std::vector<CSVReader::Row> CSVReader::Read(std::string_view data) {
    std::vector<Row> rows;
    const auto lines = SplitLines(data);
    if (lines.size() <= 1) return rows;
    const auto header = SplitFields(lines[0]);
    for (size_t i = 1; i < lines.size(); ++i) {
        const auto fields = SplitFields(lines[i]);
        if (fields.empty() || fields[0].empty()) continue;
        Row row;
        // A short line leaves its last columns out of the row, and fields beyond the header are
        // dropped. When a column name repeats, the later column overwrites the earlier one, unlike
        // in ReadPro.
        for (size_t j = 0; j < header.size() && j < fields.size(); ++j)
            row[std::string(header[j])] = Clean(fields[j]);
        rows.push_back(std::move(row));
    }
    return rows;
}

std::map<std::string, std::vector<std::string>> CSVReader::ReadPro(std::string_view data) {
    std::map<std::string, std::vector<std::string>> columns;
    const auto lines = SplitLines(data);
    if (lines.size() <= 1) return columns;
    const auto header = SplitFields(lines[0]);
    // A repeated column name keeps the first column's place.
    std::vector<std::vector<std::string>*> target(header.size(), nullptr);
    for (size_t j = 0; j < header.size(); ++j) {
        const std::string name(header[j]);
        if (name.empty() || columns.count(name)) continue;
        // Map elements stay where they are when others are inserted, so these pointers hold while
        // further columns are added.
        target[j] = &columns[name];
    }
    for (size_t i = 1; i < lines.size(); ++i) {
        const auto fields = SplitFields(lines[i]);
        // A short line adds nothing to the columns it lacks, so columns can differ in length and
        // one index may then stand for different lines.
        for (size_t j = 0; j < header.size() && j < fields.size(); ++j)
            if (target[j]) target[j]->push_back(Clean(fields[j]));
    }
    return columns;
}

std::vector<CSVReader::Row> CSVReader::ReadFile(const std::string& file) { return Read(LoadPacked(file)); }

std::map<std::string, std::vector<std::string>> CSVReader::ReadProFile(const std::string& file) {
    return ReadPro(LoadPacked(file));
}

}  // namespace gb
