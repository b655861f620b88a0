/*
 * Checks how a data element is written to and read from FDT XML, as a DtmVariable in the parameter
 * export and as a DocumentVariable in the documentation. An element writes its value as text with
 * the unit in brackets, plus a status; reading checks that text first and takes the node over
 * whole or not at all. A separate mark for values the data set lacks affects the status in both
 * directions. The documentation writer also places each node among its siblings by order number.
 * The tests pass a null second argument, so no unit table is at hand.
 */
#include <gtest/gtest.h>

#include <pugixml.hpp>

#include "platform/core/VbError.h"
#include "tolvane/datamodel/clsDataElement.h"

using platform::Variant;
using tolvane::clsDataElement;

namespace {
// A four-byte float that can be read but not written: command 128 for reading, -1 for no write
// command. Unit, range and validity keep their defaults, and a test sets what it needs.
clsDataElement FloatElement(const std::string& name)
{
    clsDataElement e;
    e.Name = name;
    e.ValueType = 8;
    e.ValueTypeLength = 4;
    e.HARTParamReadCommand = 128;
    e.HARTParamWriteCommand = -1;
    return e;
}

// pugixml does not resolve namespaces, so the "fdt:" prefix is simply part of the node name and
// must be spelled out. The returned node is only a handle into the document, which has to outlive
// it.
pugi::xml_node VariableNode(pugi::xml_document& doc, const std::string& name)
{
    pugi::xml_node n = doc.append_child("fdt:DtmVariable");
    n.append_attribute("name") = name.c_str();
    return n;
}

// A missing child or attribute gives an empty string, since pugixml hands out null nodes that can
// still be queried. A wrong structure therefore shows up as a failed comparison, not as a crash.
std::string DisplayString(const pugi::xml_node& node)
{
    return node.child("fdt:Value").child("fdt:Display").attribute("string").as_string();
}
}  // namespace

TEST(DataElementDtmVariable, WritesDescriptorAccessValueAndStatus)
{
    clsDataElement e = FloatElement("G/p");
    e.Description = "Flow";
    e.TransientValue = Variant(12.5f);
    e.Validity(true);
    pugi::xml_document doc;
    pugi::xml_node node = VariableNode(doc, "G/p");
    ASSERT_TRUE(e.WriteToDtmVariable(node, nullptr));
    EXPECT_STREQ(node.attribute("descriptor").as_string(), "Flow");
    EXPECT_STREQ(node.attribute("statusFlag").as_string(), "ok");
    // Access follows from the commands set in FloatElement: a read command of 128 gives "true", a
    // write command of -1 gives "false".
    EXPECT_STREQ(node.child("fdt:Value").attribute("readAccess").as_string(), "true");
    EXPECT_STREQ(node.child("fdt:Value").attribute("writeAccess").as_string(), "false");
    EXPECT_EQ(DisplayString(node), "12.5[]") << "a float without unit has an empty pair of brackets";

    clsDataElement t;
    t.Name = "t";
    t.ValueType = 1;
    t.TransientValue = Variant::Bytes({0x0A, 0xFF});
    pugi::xml_node tn = VariableNode(doc, "t");
    t.WriteToDtmVariable(tn, nullptr);
    // Bytes are written as two upper-case hex digits each, with the leading zero kept and without
    // the brackets a float gets.
    EXPECT_EQ(DisplayString(tn), "0AFF");
    // Validity was never set on this element, and a new element counts as not valid.
    EXPECT_STREQ(tn.attribute("statusFlag").as_string(), "invalid");
}

// A value the data set lacks goes out marked "invalid"; a document that states it so gives no value,
// and the element keeps its mark and its validity. A value stated otherwise is given, whatever it is:
// the initial value too.
TEST(DataElementDtmVariable, ALackedValueIsExportedAsInvalidAndOnlyAValueStatedAsGivenEndsItsMark)
{
    // The last two fields are the state expected after reading. Validity is true in every row,
    // even where the document says "invalid", because on a lacking value that word speaks about
    // the mark and not about the validity.
    struct Case {
        const char* what;
        const char* status;  // nullptr: no statusFlag
        const char* text;
        bool lacked;    // afterwards
        bool validity;  // afterwards
    };
    const Case cases[] = {
        {"exported as it was", "invalid", "4[]", true, true},
        {"the initial value stated as valid", "ok", "4[]", false, true},
        {"the initial value without a status", nullptr, "4[]", false, true},
        {"another value, still marked", "invalid", "3.98[]", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh element for each row, since reading may end the mark.
        clsDataElement e = FloatElement("G/trim");
        e.InitialValue = Variant(4.0f);
        // Transient and initial value are equal, so comparing values cannot tell a value that was
        // given from one fallen back to. In the second and third rows only the stated status can
        // end the mark.
        e.TransientValue = e.InitialValue;
        e.Validity(true);
        // The mark is kept apart from the validity: the element stays valid, yet it is exported as
        // "invalid".
        e.MarkNotHeld();
        pugi::xml_document doc;
        pugi::xml_node exported = VariableNode(doc, "G/trim");
        e.WriteToDtmVariable(exported, nullptr);
        EXPECT_STREQ(exported.attribute("statusFlag").as_string(), "invalid");
        EXPECT_EQ(DisplayString(exported), "4[]");

        pugi::xml_node node = VariableNode(doc, "G/trim");
        // The attribute is left out altogether for a null status; an empty one would be a
        // different document.
        if (c.status) node.append_attribute("statusFlag") = c.status;
        node.append_child("fdt:Value").append_child("fdt:Display").append_attribute("string") = c.text;
        EXPECT_TRUE(e.ReadFromDtmVariable(node, nullptr));
        // Reading alone does not settle the mark, so this step has to come before FellBackOnLoad
        // is asked. In the last row 3.98 differs from the initial 4, so the mark ends although the
        // status is "invalid".
        e.FollowFallBack(true);  // as the announcement of the change does
        EXPECT_EQ(e.FellBackOnLoad(), c.lacked);
        EXPECT_EQ(e.Validity(), c.validity);
    }
    // On a value the data set holds, "invalid" is its validity, as before.
    clsDataElement held = FloatElement("G/trim");
    held.TransientValue = Variant(4.0f);
    held.Validity(true);
    pugi::xml_document doc;
    pugi::xml_node node = VariableNode(doc, "G/trim");
    node.append_attribute("statusFlag") = "invalid";
    node.append_child("fdt:Value").append_child("fdt:Display").append_attribute("string") = "4[]";
    EXPECT_TRUE(held.ReadFromDtmVariable(node, nullptr));
    EXPECT_FALSE(held.Validity());
    EXPECT_FALSE(held.FellBackOnLoad());
}

TEST(DataElementDtmVariable, FloatWithoutUnitReadsBackWithItsUnit)
{
    clsDataElement e = FloatElement("G/p");
    // 2.25 is exact in binary, so the way through text and back can be compared without a
    // tolerance.
    e.TransientValue = Variant(2.25f);
    pugi::xml_document doc;
    pugi::xml_node node = VariableNode(doc, "p");
    e.WriteToDtmVariable(node, nullptr);

    clsDataElement back = FloatElement("G/p");
    // The writing element has no unit and exports "2.25[]". The reading one starts with unit 21,
    // so a unit reset to 0 would be noticed.
    back.nUnit = 21;
    back.nInitUnit = 21;
    ASSERT_TRUE(back.ReadFromDtmVariable(node, nullptr));
    EXPECT_TRUE(back.TransientValue.SameAs(Variant(2.25f)));
    EXPECT_EQ(back.nUnit, 21) << "empty brackets leave the element's unit";
}

TEST(DataElementDtmVariable, NodeMatchesByWholeNameOrLastPart)
{
    pugi::xml_document doc;
    pugi::xml_node node = VariableNode(doc, "p");
    node.append_attribute("descriptor") = "New";
    node.append_child("fdt:Value").append_child("fdt:Display").append_attribute("string") = "3";

    // The name "G/xp" ends in "p", but its last part after the slash is "xp". Comparing only the
    // end of the string would accept the wrong node.
    clsDataElement other = FloatElement("G/xp");
    other.Description = "Old";
    EXPECT_FALSE(other.ReadFromDtmVariable(node, nullptr));
    EXPECT_EQ(other.Description, "Old") << "a node of another element changes nothing";

    clsDataElement tail = FloatElement("G/p");
    EXPECT_TRUE(tail.ReadFromDtmVariable(node, nullptr));
    EXPECT_EQ(tail.Description, "New");

    node.attribute("name") = "G/p";
    clsDataElement whole = FloatElement("G/p");
    EXPECT_TRUE(whole.ReadFromDtmVariable(node, nullptr));
    // Matching works in one direction only: a node may carry the shorter last part of the
    // element's name, but not a longer path that ends in it.
    node.attribute("name") = "H/G/p";
    EXPECT_FALSE(whole.ReadFromDtmVariable(node, nullptr));
}

TEST(DataElementDtmVariable, ValueThatFailsTheInputCheckIsRefused)
{
    pugi::xml_document doc;
    pugi::xml_node node = VariableNode(doc, "p");
    node.append_attribute("descriptor") = "New";
    node.append_attribute("statusFlag") = "invalid";
    // The attribute handle is kept so that each round can replace the text in the same node.
    pugi::xml_attribute text =
        node.append_child("fdt:Value").append_child("fdt:Display").append_attribute("string");

    clsDataElement e = FloatElement("G/p");
    e.SetRange(0, Variant(0.0f), Variant(10.0f));
    e.nInitUnit = 57;
    e.nUnit = 57;
    e.TransientValue = Variant(1.0f);
    e.Description = "Old";
    // Descriptor, status and validity differ between node and element, so anything taken over from
    // a refused node shows up below.
    e.Validity(true);
    // A number beyond a 4-byte float is out of range like one beyond the element's range; a text that
    // is no number is refused whole, its descriptor and status too.
    for (const char* refused : {"11.5[]", "-0.5[#57]", "11.5[#58]", "1e39[]", "abc"}) {
        // With the range 0 to 10, 11.5 is too high and -0.5 too low. Unit 58 differs from the
        // element's 57 and cannot be converted without a table. 1e39 lies above the largest
        // four-byte float, about 3.4e38.
        text = refused;
        EXPECT_FALSE(e.ReadFromDtmVariable(node, nullptr)) << refused;
        EXPECT_TRUE(e.TransientValue.SameAs(Variant(1.0f))) << refused;
        EXPECT_EQ(e.Description, "Old") << refused;
        EXPECT_TRUE(e.Validity()) << refused;
        EXPECT_EQ(e.nUnit, 57) << refused;
    }

    text = "7.5[#57]";  // a code in the "#" form needs no unit table
    node.attribute("statusFlag") = "ok";
    // Cleared so that the 57 expected below can only come from the text.
    e.nUnit = 0;
    EXPECT_TRUE(e.ReadFromDtmVariable(node, nullptr));
    EXPECT_TRUE(e.TransientValue.SameAs(Variant(7.5f)));
    EXPECT_EQ(e.nUnit, 57);
    EXPECT_TRUE(e.Validity());

    node.attribute("statusFlag") = "OK";  // compared case-sensitively
    // Starts as not valid, so the check shows that "OK" does not make the element valid as "ok"
    // did.
    e.Validity(false);
    e.ReadFromDtmVariable(node, nullptr);
    EXPECT_FALSE(e.Validity());
}

// The "#" form of a unit is the export's own: "#" and the code in decimal digits. Any other spelling of
// a code names no unit and is refused as an unknown unit, the element left as it was.
TEST(DataElementDtmVariable, AUnitCodeIsReadOnlyInTheFormTheExportWrites)
{
    clsDataElement e = FloatElement("G/p");
    e.nInitUnit = 57;
    e.nUnit = 57;
    e.TransientValue = Variant(1.0f);
    // The range is wide enough for the number 5 to pass, so the unit part alone decides the
    // result.
    e.SetRange(0, Variant(-1e6f), Variant(1e6f));
    // A result of 0 means accepted; a refusal gives one of the StatusBits input codes. A leading
    // zero is still made of digits only, so "#057" reads as 57.
    EXPECT_EQ(e.CheckDocumentValue("5[#57]", nullptr), 0);
    EXPECT_EQ(e.CheckDocumentValue("5[#057]", nullptr), 0);
    EXPECT_EQ(e.CheckDocumentValue("5[]", nullptr), 0);
    // Many of these would give 57 under a more lenient number reader: 5.7E1 is 57, hex 39 is 3 *
    // 16 + 9, octal 71 is 7 * 8 + 1, and 57.4 rounds to it. 256 no longer fits in a byte, and the
    // row of nines exceeds 64 bits, so it must not wrap round to a valid code.
    std::vector<std::string> forms = {"#57.0",
                                      "#57.4",
                                      "#5.7E1",
                                      "#5.7e1",
                                      "#5.7D1",
                                      "#+57",
                                      "#-57",
                                      "# 57",
                                      "#57 ",
                                      " #57",
                                      "#&H39",
                                      "#&O71",
                                      "#0x39",
                                      "#57x",
                                      "#",
                                      "##57",
                                      "#256",
                                      "#99999999999999999999",
                                      "#\xEF\xBC\x95\xEF\xBC\x97",
                                      "#\xD9\xA5\xD9\xA7"};
    // Every character after the code's digits, and before them.
    for (int c = 1; c < 128; ++c) {
        // Digits are skipped because they form other plain decimal codes: "#057" is accepted
        // above, and "#157" is well formed too.
        if (c >= '0' && c <= '9') continue;
        forms.push_back("#57" + std::string(1, static_cast<char>(c)));
        forms.push_back("#" + std::string(1, static_cast<char>(c)) + "57");
    }
    for (const std::string& form : forms) {
        const std::string text = "5[" + form + "]";
        // A bracket inside the brackets makes the text end in another unit.
        if (form.find_first_of("[]") != std::string::npos) continue;
        EXPECT_EQ(e.CheckDocumentValue(text, nullptr), tolvane::StatusBits::InputUnitUnknown) << text;
        // The check must leave the unit alone on a refusal, or the later rounds would run against
        // a changed element.
        EXPECT_EQ(e.nUnit, 57) << text;
    }
    // A code of another unit needs the table to be converted: without one it is refused, not taken.
    EXPECT_EQ(e.CheckDocumentValue("5[#24]", nullptr), tolvane::StatusBits::InputUnitOtherQuantity);
    // A value without a unit takes none.
    clsDataElement plain = FloatElement("G/q");
    plain.TransientValue = Variant(1.0f);
    // This element has unit 0, so even the plain form that passed for the first element is
    // refused. Empty brackets still pass, which lets its own export be read back.
    EXPECT_EQ(plain.CheckDocumentValue("5[#57]", nullptr), tolvane::StatusBits::InputUnitForNoUnit);
    EXPECT_EQ(plain.CheckDocumentValue("5[]", nullptr), 0);
    EXPECT_EQ(plain.nUnit, 0);
}

TEST(DataElementDocumentVariable, WritesTheDocumentationAttributes)
{
    pugi::xml_document doc;
    pugi::xml_node vars = doc.append_child("fdt:DtmDocumentation").append_child("DocumentVariables");
    pugi::xml_node node = vars.append_child("DocumentVariable");
    // The name starts as the element's key and is replaced by the label, as the check on "Flow"
    // shows.
    node.append_attribute("fdt:name") = "G/p";
    clsDataElement e = FloatElement("G/p");
    e.Label = "Flow";
    e.Description = "Flow rate";
    e.TransientValue = Variant(1.5f);
    e.nUnit = 57;
    ASSERT_TRUE(e.WriteToDocVariable(node, nullptr));
    EXPECT_STREQ(node.attribute("fdt:name").as_string(), "Flow");
    EXPECT_STREQ(node.attribute("fdt:descriptor").as_string(), "Flow rate");
    // The documentation puts a blank before the brackets, unlike the parameter export, which
    // writes "12.5[]".
    EXPECT_STREQ(node.attribute("fdt:display").as_string(), "1.5 [#57]");
    EXPECT_STREQ(node.attribute("fdt:statusFlag").as_string(), "invalid");
    // A missing attribute converts to false in pugixml, so this checks that the attribute is
    // absent, not merely empty.
    EXPECT_FALSE(node.attribute("fdt:nodeId")) << "no sort key, no order number";
}

// The parameter export and the documentation state one status of a value: "ok" only for a valid value
// the data set holds.
TEST(DataElementDocumentVariable, StatesTheStatusTheParameterExportStates)
{
    // The rows run through all four combinations of validity and mark; only valid and not lacked
    // gives "ok".
    const struct {
        const char* what;
        bool valid;
        bool lacked;
        const char* status;
    } cases[] = {
        {"a valid value", true, false, "ok"},
        {"a value marked as invalid", false, false, "invalid"},
        {"a valid value the data set lacks", true, true, "invalid"},
        {"an invalid value the data set lacks", false, true, "invalid"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        clsDataElement e = FloatElement("G/p");
        e.TransientValue = Variant(4.0f);
        e.Validity(c.valid);
        if (c.lacked) e.MarkNotHeld();
        // Checks the setup before the export, so that a mark that was not set is not mistaken for
        // a wrong status.
        ASSERT_EQ(e.FellBackOnLoad(), c.lacked);
        pugi::xml_document doc;
        pugi::xml_node variable = VariableNode(doc, "G/p");
        ASSERT_TRUE(e.WriteToDtmVariable(variable, nullptr));
        pugi::xml_node document = doc.append_child("fdt:DtmDocumentation")
                                      .append_child("DocumentVariables")
                                      .append_child("DocumentVariable");
        ASSERT_TRUE(e.WriteToDocVariable(document, nullptr));
        EXPECT_STREQ(variable.attribute("statusFlag").as_string(), c.status);
        EXPECT_STREQ(document.attribute("fdt:statusFlag").as_string(), c.status);
    }
}

TEST(DataElementDocumentVariable, NodesAreSortedByTheirKeys)
{
    pugi::xml_document doc;
    pugi::xml_node vars = doc.append_child("fdt:DtmDocumentation").append_child("DocumentVariables");
    // Each element is gone when the call returns, so the order can only come from the nodeId
    // values already standing in the sibling nodes. A failed ASSERT inside the lambda leaves only
    // the lambda.
    auto write = [&](const std::string& label, int32_t sortOrder, int32_t tempSortOrder = 0) {
        clsDataElement e = FloatElement(label);
        e.Label = label;
        e.SortOrder = sortOrder;
        e.TempSortOrder = tempSortOrder;
        pugi::xml_node node = vars.append_child("DocumentVariable");
        ASSERT_TRUE(e.WriteToDocVariable(node, nullptr));
    };
    write("a", 3);
    write("b", 5);
    // The number 5 is taken by "b", so "c" goes behind it as N5.1.
    write("c", 5);
    write("d", 4);
    // A sort order of 0 means no key: the node gets no order number and stays last, even though
    // "f" and "g" are written after it.
    write("e", 0);
    // A temporary order that is set wins over the normal one, so this node goes to the front as N1
    // instead of near the end as N99.
    write("f", 99, 1);
    write("g", 6);  // walked after "N5.1": takes its number part
    std::vector<std::string> order;
    for (pugi::xml_node n : vars.children("DocumentVariable"))
        order.push_back(std::string(n.attribute("fdt:name").as_string()) + "=" +
                        n.attribute("fdt:nodeId").as_string());
    const std::vector<std::string> expected = {"f=N1", "a=N3", "d=N4", "b=N5", "c=N5.1", "g=N6.1", "e="};
    EXPECT_EQ(order, expected);
}

TEST(DataElementDocumentVariable, ForeignOrderNumberFails)
{
    pugi::xml_document doc;
    pugi::xml_node vars = doc.append_child("fdt:DtmDocumentation").append_child("DocumentVariables");
    // Order numbers written here begin with "N", so "X7" cannot be read as one.
    vars.append_child("DocumentVariable").append_attribute("fdt:nodeId") = "X7";
    pugi::xml_node node = vars.append_child("DocumentVariable");
    clsDataElement e = FloatElement("p");
    // The element needs a key of its own, so that its place has to be worked out against the
    // sibling's number.
    e.SortOrder = 2;
    // The failure is raised as an exception and not reported through the bool result, so a caller
    // that checks only the result would not handle it.
    EXPECT_THROW(e.WriteToDocVariable(node, nullptr), platform::VbError);
}
