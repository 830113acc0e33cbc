#include "formats/Markdown.h"

#include <algorithm>
#include <cstddef>
#include <vector>

namespace mirabolt {
namespace {

constexpr std::size_t TabStop = 8;

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\f' || c == '\v';
}

std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && IsBlank(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

// Lines end at CR LF, LF or a lone CR: a Markdown reader breaks lines at each of them.
std::vector<std::string_view> Lines(std::string_view text) {
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\n' || text[i] == '\r') {
            lines.push_back(text.substr(start, i - start));
            if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
                ++i;
            }
            start = i + 1;
        }
    }
    if (start < text.size()) {
        lines.push_back(text.substr(start));
    }
    return lines;
}

// Characters that open or close markup anywhere in a line: emphasis, code, links, images, raw
// HTML, entities, strikethrough and table cells.
bool OpensInlineMarkup(char c) {
    switch (c) {
    case '\\':
    case '`':
    case '*':
    case '_':
    case '[':
    case ']':
    case '<':
    case '>':
    case '|':
    case '~':
    case '&':
        return true;
    default:
        return false;
    }
}

void AppendEscaped(std::string& out, std::string_view text, bool escapeHashes = false) {
    for (char c : text) {
        if (OpensInlineMarkup(c) || (escapeHashes && c == '#')) {
            out += '\\';
        }
        out += c;
    }
}

// A paragraph line, escaped so that it cannot start a block of its own (heading, quote, list,
// thematic break, setext underline, fence) in whatever place of the paragraph it stands.
void AppendParagraphLine(std::string& out, std::string_view line) {
    line = Trimmed(line);
    // The other characters that open a block ('>', '*', '_', '`', '~', '<', '|') are escaped wherever
    // they stand.
    if (!line.empty() &&
        (line.front() == '#' || line.front() == '-' || line.front() == '+' || line.front() == '=')) {
        out += '\\';
    } else {
        // An ordered list item: up to nine digits, then '.' or ')'.
        std::size_t digits = 0;
        while (digits < line.size() && digits < 10 && line[digits] >= '0' && line[digits] <= '9') {
            ++digits;
        }
        if (digits > 0 && digits < line.size() && (line[digits] == '.' || line[digits] == ')')) {
            AppendEscaped(out, line.substr(0, digits));
            out += '\\';
            line.remove_prefix(digits);
        }
    }
    AppendEscaped(out, line);
}

struct Block {
    bool table = false;
    std::vector<std::string_view> lines;
    std::string_view heading; // a table's, or empty
};

std::vector<Block> Blocks(std::string_view text) {
    std::vector<Block> blocks;
    bool open = false; // whether the last block still takes lines
    for (std::string_view line : Lines(text)) {
        if (Trimmed(line).empty()) {
            open = false;
            continue;
        }
        const bool row = line.find('\t') != std::string_view::npos;
        if (!open || blocks.back().table != row) {
            Block block;
            block.table = row;
            if (row && !blocks.empty() && !blocks.back().table) {
                // The text line just above the rows names the table.
                Block& paragraph = blocks.back();
                block.heading = paragraph.lines.back();
                paragraph.lines.pop_back();
                if (paragraph.lines.empty()) {
                    blocks.pop_back();
                }
            }
            blocks.push_back(std::move(block));
            open = true;
        }
        blocks.back().lines.push_back(line);
    }
    return blocks;
}

std::vector<std::string_view> Cells(std::string_view line) {
    std::vector<std::string_view> cells;
    while (true) {
        const std::size_t tab = line.find('\t');
        cells.push_back(Trimmed(line.substr(0, tab)));
        if (tab == std::string_view::npos) {
            return cells;
        }
        line.remove_prefix(tab + 1);
    }
}

// The columns at which a line's TAB-separated fields start, with tab stops every eight columns (a
// UTF-8 character takes one column).
std::vector<std::size_t> FieldColumns(std::string_view line) {
    std::vector<std::size_t> columns{0};
    std::size_t column = 0;
    for (char c : line) {
        if (c == '\t') {
            column = (column / TabStop + 1) * TabStop;
            columns.push_back(column);
        } else if ((static_cast<unsigned char>(c) & 0xC0U) != 0x80U) {
            ++column;
        }
    }
    return columns;
}

// The column heads, one for each of the columns. A heading line with a head in each field, as many
// as the rows have, is taken field by field. A heading laid out for the fixed-pitch box instead
// (empty fields to reach a tab stop, heads spaced out within one field) is read as the box shows
// it: each word goes to the column under which it starts in the first row.
std::vector<std::string> Heads(std::string_view heading, std::string_view firstRow, std::size_t columns) {
    std::vector<std::string> heads(columns);
    const std::vector<std::string_view> fields = Cells(heading);
    const bool oneHeadEach = std::none_of(fields.begin(), fields.end(), [](std::string_view field) {
        return field.empty() || field.find("  ") != std::string_view::npos;
    });
    if (oneHeadEach && fields.size() == columns) {
        std::copy(fields.begin(), fields.end(), heads.begin());
        return heads;
    }
    const std::vector<std::size_t> starts = FieldColumns(firstRow);
    std::size_t column = 0;
    std::size_t i = 0;
    while (i < heading.size()) {
        const char c = heading[i];
        if (IsBlank(c)) {
            column = c == '\t' ? (column / TabStop + 1) * TabStop : column + 1;
            ++i;
            continue;
        }
        const std::size_t wordColumn = column;
        const std::size_t wordStart = i;
        while (i < heading.size() && !IsBlank(heading[i])) {
            if ((static_cast<unsigned char>(heading[i]) & 0xC0U) != 0x80U) {
                ++column;
            }
            ++i;
        }
        const auto under = std::upper_bound(starts.begin(), starts.end(), wordColumn);
        const std::size_t index =
            std::min(static_cast<std::size_t>(under - starts.begin()), columns) - 1; // starts[0] is 0
        std::string& head = heads[index];
        if (!head.empty()) {
            head += ' ';
        }
        head += heading.substr(wordStart, i - wordStart);
    }
    return heads;
}

template <typename Cell>
void AppendRow(std::string& out, const std::vector<Cell>& cells, std::size_t columns,
               std::string_view lineEnd) {
    out += '|';
    for (std::size_t i = 0; i < columns; ++i) {
        out += ' ';
        if (i < cells.size()) {
            AppendEscaped(out, cells[i]);
        }
        out += " |";
    }
    out += lineEnd;
}

void AppendTable(std::string& out, const Block& block, std::string_view lineEnd) {
    if (!block.heading.empty()) {
        out += "### ";
        AppendEscaped(out, Trimmed(block.heading), true);
        out += lineEnd;
        out += lineEnd;
    }
    std::vector<std::vector<std::string_view>> rows;
    std::size_t columns = 0;
    for (std::size_t i = 1; i < block.lines.size(); ++i) {
        rows.push_back(Cells(block.lines[i]));
        columns = std::max(columns, rows.back().size());
    }
    std::vector<std::string> heads;
    if (rows.empty()) {
        // A heading line alone: a table without rows.
        const std::vector<std::string_view> fields = Cells(block.lines.front());
        columns = fields.size();
        heads.assign(fields.begin(), fields.end());
    } else {
        heads = Heads(block.lines.front(), block.lines[1], columns);
    }
    AppendRow(out, heads, columns, lineEnd);
    out += '|';
    for (std::size_t i = 0; i < columns; ++i) {
        out += " --- |";
    }
    out += lineEnd;
    for (const std::vector<std::string_view>& row : rows) {
        AppendRow(out, row, columns, lineEnd);
    }
}

} // namespace

void AppendMarkdown(std::string& markdown, std::string_view text, std::string_view lineEnd) {
    bool first = true;
    for (const Block& block : Blocks(text)) {
        if (!first) {
            markdown += lineEnd;
        }
        first = false;
        if (block.table) {
            AppendTable(markdown, block, lineEnd);
            continue;
        }
        for (std::size_t i = 0; i < block.lines.size(); ++i) {
            AppendParagraphLine(markdown, block.lines[i]);
            // A backslash before the line end is a hard line break.
            markdown += i + 1 < block.lines.size() ? "\\" : "";
            markdown += lineEnd;
        }
    }
}

std::string ToMarkdown(std::string_view text, std::string_view lineEnd) {
    std::string markdown;
    AppendMarkdown(markdown, text, lineEnd);
    return markdown;
}

void AppendMarkdownRule(std::string& markdown, std::string_view lineEnd) {
    markdown += lineEnd;
    markdown += "---";
    markdown += lineEnd;
    markdown += lineEnd;
}

} // namespace mirabolt
