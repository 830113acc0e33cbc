#include "formats/Markdown.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <unistd.h>

namespace mirabolt {
namespace {

// The HTML the renderer makes of the Markdown, with its table extension.
std::string Rendered(const std::string& markdown) {
    char path[] = "/tmp/mirabolt-markdown-XXXXXX";
    const int descriptor = ::mkstemp(path);
    EXPECT_GE(descriptor, 0);
    {
        std::ofstream file(path, std::ios::binary);
        file << markdown;
    }
    ::close(descriptor);
    std::string html;
    if (FILE* renderer = ::popen((std::string(MIRABOLT_CMARK_GFM) + " -e table " + path).c_str(), "r")) {
        std::array<char, 4096> buffer{};
        std::size_t count = 0;
        while ((count = std::fread(buffer.data(), 1, buffer.size(), renderer)) > 0) {
            html.append(buffer.data(), count);
        }
        EXPECT_EQ(::pclose(renderer), 0);
    } else {
        ADD_FAILURE() << "cannot run " << MIRABOLT_CMARK_GFM;
    }
    std::remove(path);
    return html;
}

struct MarkdownCase {
    const char* name;
    std::string text;
    std::string html;
};
void PrintTo(const MarkdownCase& c, std::ostream* out) {
    *out << c.name;
}

class Markdown : public ::testing::TestWithParam<MarkdownCase> {};

TEST_P(Markdown, RendersAsTheTextReads) {
    const MarkdownCase& c = GetParam();
    EXPECT_EQ(Rendered(ToMarkdown(c.text)), c.html) << ToMarkdown(c.text);
}

const std::string TableHead = "<table>\n<thead>\n<tr>\n";

INSTANTIATE_TEST_SUITE_P(
    Formats, Markdown,
    ::testing::Values(
        // People: one paragraph, a hard break at each line end, whatever the line ends are.
        MarkdownCase{"LinesOfAParagraph",
                     "Encounter: Tourists.\r\nQuantity: 9\nReaction: Interested.\rRemarks: +2 to UWP TL.\r\n",
                     "<p>Encounter: Tourists.<br />\nQuantity: 9<br />\nReaction: Interested.<br />\n"
                     "Remarks: +2 to UWP TL.</p>\n"},
        MarkdownCase{"EmptyLinesSplitParagraphs", "one\r\n\r\n\r\n  two  \r\n \r\nthree",
                     "<p>one</p>\n<p>two</p>\n<p>three</p>\n"},
        MarkdownCase{"NothingAtAll", " \r\n\r\n", ""},
        // What the user types stays text: no line becomes a block of its own, nothing becomes markup.
        MarkdownCase{
            "MarkupStaysText",
            "# not a heading\n- not a list\n+2 to UWP TL.\n1. not ordered\n12) nor this\n> not a quote\n"
            "===\n---\n***\n```\n~~~\n    indented\n<div>\n"
            "*emphasis* _too_ `code` [link](x) ![img](y) <b>tag</b> &amp; ~~strike~~ a|b \\ back\\\n"
            "[^1]",
            "<p># not a heading<br />\n- not a list<br />\n+2 to UWP TL.<br />\n1. not ordered<br />\n"
            "12) nor this<br />\n&gt; not a quote<br />\n===<br />\n---<br />\n***<br />\n```<br />\n"
            "~~~<br />\nindented<br />\n&lt;div&gt;<br />\n"
            "*emphasis* _too_ `code` [link](x) ![img](y) &lt;b&gt;tag&lt;/b&gt; &amp;amp; ~~strike~~ a|b "
            "\\ back\\<br />\n[^1]</p>\n"},
        // A block of TAB rows is a table; the line above it names it.
        MarkdownCase{
            "TableUnderItsHeading", "Title #1 #\r\n\r\nN\tNAME\r\n1\tone\r\n2\ttwo\r\nafter",
            "<h3>Title #1 #</h3>\n" + TableHead +
                "<th>N</th>\n<th>NAME</th>\n</tr>\n</thead>\n<tbody>\n<tr>\n<td>1</td>\n<td>one</td>\n"
                "</tr>\n<tr>\n<td>2</td>\n<td>two</td>\n</tr>\n</tbody>\n</table>\n<p>after</p>\n"},
        // Heads laid out for the box's tab stops go to the columns under which they stand.
        MarkdownCase{
            "HeadsByTabStops", "N\tNAME\t\tSIZE    WEIGHT\n1\tlong name here\tsmall\t3kg\n2\tx\t\t4kg",
            TableHead + "<th>N</th>\n<th>NAME</th>\n<th>SIZE</th>\n<th>WEIGHT</th>\n</tr>\n</thead>\n"
                        "<tbody>\n<tr>\n<td>1</td>\n<td>long name here</td>\n<td>small</td>\n"
                        "<td>3kg</td>\n</tr>\n<tr>\n<td>2</td>\n<td>x</td>\n<td></td>\n<td>4kg</td>\n"
                        "</tr>\n</tbody>\n</table>\n"},
        // A head per field is taken as it is, however wide the rows.
        MarkdownCase{"HeadPerField", "Name\tAge\nAlexander the Great\t42",
                     TableHead + "<th>Name</th>\n<th>Age</th>\n</tr>\n</thead>\n<tbody>\n<tr>\n"
                                 "<td>Alexander the Great</td>\n<td>42</td>\n</tr>\n</tbody>\n</table>\n"},
        // Pipes and backslashes in cells, ragged rows filled with empty cells, a lone heading line.
        MarkdownCase{"CellsKeepTheirText", "a\tb|c\n1\\|\t`x`\n\nh1\th2\n1\t2\t3\n4\t\n\nonly\thead",
                     TableHead +
                         "<th>a</th>\n<th>b|c</th>\n</tr>\n</thead>\n<tbody>\n<tr>\n<td>1\\|</td>\n"
                         "<td>`x`</td>\n</tr>\n</tbody>\n</table>\n" +
                         TableHead +
                         "<th>h1</th>\n<th>h2</th>\n<th></th>\n</tr>\n</thead>\n<tbody>\n<tr>\n<td>1</td>\n"
                         "<td>2</td>\n<td>3</td>\n</tr>\n<tr>\n<td>4</td>\n<td></td>\n<td></td>\n</tr>\n"
                         "</tbody>\n</table>\n" +
                         TableHead + "<th>only</th>\n<th>head</th>\n</tr>\n</thead>\n</table>\n"}),
    [](const ::testing::TestParamInfo<MarkdownCase>& info) { return std::string(info.param.name); });

// The command line writes CR LF line ends with --crlf; the Markdown is the same otherwise.
TEST(MarkdownLineEnds, AreTheOnesAskedFor) {
    const std::string text = "a\r\nb\r\n\r\nh\tx\r\n1\t2";
    std::string expected = ToMarkdown(text, "\n");
    for (std::size_t at = expected.find('\n'); at != std::string::npos; at = expected.find('\n', at + 2)) {
        expected.insert(at, 1, '\r');
    }
    EXPECT_EQ(ToMarkdown(text, "\r\n"), expected);
    std::string rule;
    AppendMarkdownRule(rule, "\r\n");
    EXPECT_EQ(Rendered("a\n" + rule + "b\n"), "<p>a</p>\n<hr />\n<p>b</p>\n");
}

} // namespace
} // namespace mirabolt
