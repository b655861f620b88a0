// The service access code the user types stays in memory: neither the project's property bag, the
// parameter XML nor the documentation carries it, and neither a project nor a document sets it.
#include <gtest/gtest.h>

#include <pugixml.hpp>

#include "platform/core/PropertyBag.h"
#include "platform/core/VbString.h"
#include "runtime/DocumentationBuilder.h"
#include "runtime/ParameterCollection.h"
#include "runtime/ParameterDocument.h"
#include "tolvane/datamodel/DataModelTestSupport.h"

using platform::Variant;
using tolvane::test::ModelContext;

namespace {

constexpr const char* kPassword = "ServicePassword";
constexpr const char* kTyped = "Zq9x";

struct TypedIn : ModelContext {
    TypedIn()
    {
        model->CreateModel(context);
        context.InitNewDataSet();
        password = Element(kPassword);
        password->TransientValue = Variant(std::string(kTyped));
        Parameters().NotifyChanged(password, std::string());
    }
    std::shared_ptr<tolvane::clsDataElement> password;
};

// The tests that only read the typed-in data set share it.
class SecretElement : public tolvane::test::SharedFixture<TypedIn> {};

bool Holds(const std::string& text, const std::string& part)
{
    return text.find(part) != std::string::npos;
}

std::string ParameterXml(TypedIn& m, const std::string& path = "")
{
    runtime::ParameterDocument document;
    return document.GetParameters(m.context, path, 0);
}

std::string VariableDocument(const std::string& value)
{
    return std::string(R"(<FDT xmlns="x-schema:DTMParameterSchema.xml"><DtmVariables>)") +
           R"(<DtmVariable name="ServicePassword" descriptor="d" statusFlag="invalid">)" +
           R"(<fdt:Value readAccess="false" writeAccess="false"><fdt:Display string=")" + value +
           R"("/></fdt:Value></DtmVariable></DtmVariables></FDT>)";
}

}  // namespace

TEST_F(SecretElement, TheCatalogueMarksOnlyTheServiceAccessCode)
{
    TypedIn& m = Shared();
    std::vector<std::string> secrets;
    for (const auto& name : m.Parameters().Names())
        if (m.Element(name)->Secret()) secrets.push_back(name);
    EXPECT_EQ(secrets, std::vector<std::string>{kPassword});
}

TEST_F(SecretElement, ThePropertyBagHoldsNoTraceOfTheTypedCode)
{
    TypedIn m;
    platform::PropertyBag bag;
    m.context.WriteToPropBag(bag);
    for (const char* key : {"ServicePassword", "ServicePassword.Unit", "ServicePassword.Flags"})
        EXPECT_FALSE(bag.Contains(key)) << key;
    EXPECT_TRUE(bag.Contains("~/Tag"));
    EXPECT_FALSE(Holds(bag.ToXml(), kTyped));
    EXPECT_EQ(platform::CStr(m.password->TransientValue), kTyped);

    // The same element without the mark would be saved: the checks above can see a leak.
    m.password->Secret(false);
    platform::PropertyBag plain;
    m.context.WriteToPropBag(plain);
    EXPECT_TRUE(Holds(plain.ToXml(), kTyped));
}

TEST_F(SecretElement, AnOldProjectWithTheEntriesLoadsWithoutSettingTheCode)
{
    TypedIn saved;
    platform::PropertyBag bag;
    saved.context.WriteToPropBag(bag);
    bag.WriteProperty("ServicePassword", Variant(std::string("Ab12")));
    bag.WriteProperty("ServicePassword.Unit", Variant(uint8_t{0}));
    bag.WriteProperty("ServicePassword.Flags", Variant(int32_t{0}));

    ModelContext loaded;
    loaded.model->CreateModel(loaded.context);
    loaded.context.InitNewDataSet();
    EXPECT_NO_THROW(loaded.context.ReadFromPropBag(bag));
    const auto password = loaded.Element(kPassword);
    EXPECT_EQ(platform::CStr(password->TransientValue), "");
    EXPECT_TRUE(password->Validity());

    // Saving the project again into the bag it came from drops the old entries.
    loaded.context.WriteToPropBag(bag);
    EXPECT_FALSE(bag.Contains("ServicePassword"));
    EXPECT_FALSE(bag.Contains("ServicePassword.Unit"));
    EXPECT_FALSE(bag.Contains("ServicePassword.Flags"));
    EXPECT_FALSE(Holds(bag.ToXml(), "Ab12"));
}

TEST_F(SecretElement, TheParameterXmlListsTheVariableWithoutItsValue)
{
    TypedIn& m = Shared();
    const std::string whole = ParameterXml(m);
    EXPECT_FALSE(Holds(whole, kTyped));

    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_string(ParameterXml(m, kPassword).c_str()));
    const pugi::xml_node variable = doc.first_child().child("DtmVariables").child("DtmVariable");
    EXPECT_STREQ(variable.attribute("name").value(), kPassword);
    const pugi::xml_node display = variable.child("fdt:Value").child("fdt:Display");
    ASSERT_TRUE(display.attribute("string"));
    EXPECT_STREQ(display.attribute("string").value(), "");
    EXPECT_STREQ(variable.attribute("statusFlag").value(), "ok");
}

TEST_F(SecretElement, AParameterDocumentNeverSetsTheCode)
{
    TypedIn m;
    const std::string own = ParameterXml(m, kPassword);
    const std::string description = m.password->Description;
    struct Case {
        std::string document;
        bool taken;
    };
    const Case cases[] = {
        {own, true},                        // our own document: nothing asked, round trip succeeds
        {VariableDocument(""), true},       // empty value: nothing asked
        {VariableDocument("Ab12"), true},   // a code the document marks read-only: information, left
        {platform::Replace(VariableDocument("Ab12"), "writeAccess=\"false\"", "writeAccess=\"true\""),
         false},  // a code given as a request: refused
    };
    for (const Case& c : cases) {
        runtime::ParameterDocument document;
        EXPECT_EQ(document.SetParameters(c.document, m.context, "", 0), c.taken) << c.document;
        EXPECT_FALSE(Holds(document.LastErrorText(), "Ab12"));
        EXPECT_EQ(platform::CStr(m.password->TransientValue), kTyped);
        EXPECT_EQ(m.password->Description, description);
        EXPECT_TRUE(m.password->Validity());
    }
}

TEST_F(SecretElement, TheDocumentationOmitsTheValue)
{
    TypedIn m;
    const int32_t flags = m.password->ElementMode;
    runtime::DocumentationBuilder builder;
    EXPECT_FALSE(Holds(builder.Build(m.context, "DTMDoc", flags, ""), kTyped));

    pugi::xml_document doc;
    pugi::xml_node entry = doc.append_child("DocumentVariable");
    ASSERT_TRUE(m.password->WriteToDocVariable(entry, &m.context));
    ASSERT_TRUE(entry.attribute("fdt:display"));
    EXPECT_STREQ(entry.attribute("fdt:display").value(), "");
    EXPECT_STREQ(entry.attribute("fdt:statusFlag").value(), "ok");

    // Without the mark the same build documents the typed text: the element is among those selected.
    m.password->Secret(false);
    EXPECT_TRUE(Holds(builder.Build(m.context, "DTMDoc", flags, ""), kTyped));
}
