#pragma once

#include <string>
#include <string_view>

namespace mirabolt {

// Turns a result text (an encounter as shown, or whatever the user made of it in the result box)
// into GitHub-flavoured Markdown that renders as the same words:
//   - a block of lines holding TABs becomes a pipe table; its first line gives the column heads,
//     matched to the columns by where they stand at tab stops of eight, as the fixed-pitch box
//     shows them;
//   - the text line just before such a block (empty lines between allowed) becomes its heading;
//   - other lines become paragraphs, split where the text has empty lines, with a hard line break
//     at every other line end.
// Every character that Markdown would read as markup is escaped, so no text can turn into a list,
// a link, a heading or a table of its own. Lines may end with LF, CR LF or CR; the Markdown's lines
// end with lineEnd.
std::string ToMarkdown(std::string_view text, std::string_view lineEnd = "\n");
void AppendMarkdown(std::string& markdown, std::string_view text, std::string_view lineEnd = "\n");

// What separates two encounters: a horizontal rule between empty lines.
void AppendMarkdownRule(std::string& markdown, std::string_view lineEnd = "\n");

} // namespace mirabolt
