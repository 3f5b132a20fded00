// Text escaped for XML, in attribute values and in element text.
#include <gtest/gtest.h>

#include <string>

#include "host/io/xml_text.h"

namespace nql::io {
namespace {

// Runs each text through the escaping twice, once as an attribute value, the default, and once as
// element text, and compares both results with the table.
struct EscapeCase {
    std::string text;
    std::string attribute, element;
};

TEST(XmlEscaped, EscapesWhatXmlCannotCarryAndCopiesTheRest) {
    // Quotes are replaced only in attributes. Tab and newline stay, while NUL, bell and carriage
    // return each become one space, and UTF-8 bytes are copied. The NUL is added as a separate
    // char because a string built from a literal would end there.
    const EscapeCase cases[] = {
        {"", "", ""},
        {"plain words", "plain words", "plain words"},
        {"a & b < c > d", "a &amp; b &lt; c &gt; d", "a &amp; b &lt; c &gt; d"},
        {"\"quoted\" 'too'", "&quot;quoted&quot; &apos;too&apos;", "\"quoted\" 'too'"},
        {"&<>", "&amp;&lt;&gt;", "&amp;&lt;&gt;"},
        {std::string("tab\tline\nnul") + '\0' + "bell\a\r", "tab\tline\nnul bell  ",
         "tab\tline\nnul bell  "},
        {"caf\xc3\xa9 & \xe2\x82\xac", "caf\xc3\xa9 &amp; \xe2\x82\xac",
         "caf\xc3\xa9 &amp; \xe2\x82\xac"},
    };
    for (const EscapeCase& c : cases) {
        EXPECT_EQ(xmlEscaped(c.text), c.attribute) << c.text;
        EXPECT_EQ(xmlEscaped(c.text, false), c.element) << c.text;
    }
}

TEST(XmlEscaped, AppendsAfterWhatIsThere) {
    std::string out = "<a>";
    appendXmlEscaped(out, "x<y", false);
    EXPECT_EQ(out, "<a>x&lt;y");
}

}  // namespace
}  // namespace nql::io
