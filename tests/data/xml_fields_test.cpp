// NodeExists: the first child of the name decides, and only an element counts.
#include "data/xml_fields.h"

#include <gtest/gtest.h>

namespace expcalc {
namespace {

// Each case wraps its markup in <e> and says whether NodeExists("f", that <e>) must answer true.
struct ExistsCase {
    const char* xml;  // the children of <e>
    bool exists;
};

class NodeExistsTest : public testing::TestWithParam<ExistsCase> {};

TEST_P(NodeExistsTest, FirstNamedChildMustBeAnElement) {
    pugi::xml_document doc;
    const std::string xml = std::string("<e>") + GetParam().xml + "</e>";
    ASSERT_TRUE(doc.load_string(xml.c_str(), kDataParseOptions));
    EXPECT_EQ(NodeExists("f", doc.child("e")), GetParam().exists);
}

// <F/> fails since names match by case, <g><f/></g> since only direct children are looked at, and
// an f processing instruction ahead of <f/> hides it while one after it does not.
INSTANTIATE_TEST_SUITE_P(Children, NodeExistsTest,
                         testing::Values(ExistsCase{"", false}, ExistsCase{"<f/>", true},
                                         ExistsCase{"<g/><f>1</f>", true}, ExistsCase{"<F/>", false},
                                         ExistsCase{"<!--f-->text", false}, ExistsCase{"<g><f/></g>", false},
                                         ExistsCase{"<?f x?><f/>", false}, ExistsCase{"<f/><?f x?>", true}));

TEST(NodeExists, EmptyHandleHasNoChildren) {
    // A default-constructed node is null and must give false.
    EXPECT_FALSE(NodeExists("f", pugi::xml_node()));
}

}  // namespace
}  // namespace expcalc
