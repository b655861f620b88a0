/*
 * Places device pages in a plain host widget and reads back what they show, so that tests can
 * drive a page without the real page host. A RegisteredPage creates its page from the class
 * registry and sizes and shows it; Init then binds it to the shared session's DTM, and the
 * destructor releases it before unloading. The free functions work on an open page or on the
 * session's elements: one gathers visible texts, one spots unresolved keys, and one changes a
 * value and announces it to the data model.
 */
#include "tolvane/pages/setup/SetupPageSupport.h"

#include <QPixmap>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <regex>

#include "frame/host/TransactionLog.h"
#include "platform/core/ClassRegistry.h"
#include "platform/core/VbConv.h"
#include "platform/core/VbString.h"
#include "platform/forms/ControlCollection.h"
#include "runtime/DTMContext.h"
#include "runtime/IPrivateDataModel.h"
#include "tests/support/TestTmp.h"
#include "tolvane/datamodel/clsDataElement.h"
#include "tolvane/widgets/ctlReadWrite.h"

namespace pagetest {

// If the registry returns nothing, or an object that is no DevicePage, page stays null; Init then
// returns false and the destructor does nothing.
RegisteredPage::RegisteredPage(const std::string& progId, int widthPx, int heightPx)
    : page(std::dynamic_pointer_cast<tolvane::DevicePage>(platform::ClassRegistry::Global().Create(progId)))
{
    if (!page) return;
    host.resize(widthPx, heightPx);
    page->platform::UserControl::Create(&host);
    // The host is sized in pixels and the page in twips, 15 to the pixel: 680 pixels become 10200
    // twips.
    page->Move(0, 0, widthPx * 15.0f, heightPx * 15.0f);
    page->SetShown(true);
    if (page->Widget()) page->Widget()->show();
}

RegisteredPage::~RegisteredPage()
{
    if (!page) return;
    page->PrepareToRelease();
    page->Unload();
}

bool RegisteredPage::Init(const std::string& id)
{
    return page && page->Init(id, "", Session().Dtm());
}

paramix::ctlParameter& RegisteredPage::Row(int index, const char* array)
{
    return page->Controls().Get<paramix::ctlParameter>(array, index);
}

bool RegisteredPage::WaitForReadWrite()
{
    return Session().RunUntil([&] { return !page->ReadWrite()->IsBusy(); });
}

bool RegisteredPage::SavePicture(const std::string& name)
{
    const std::filesystem::path folder = testsupport::TestTmp();
    const QPixmap picture = host.grab();
    return !picture.isNull() && picture.save(QString::fromStdString((folder / (name + ".png")).string()));
}

std::vector<ShownText> ShownTexts(tolvane::DevicePage& page)
{
    std::vector<ShownText> texts;
    for (const auto& control : page.Controls()) {
        if (!control->Visible()) continue;
        const std::string where =
            control->Name() + (control->IsArrayMember() ? "(" + std::to_string(control->Index()) + ")" : "");
        if (auto* row = dynamic_cast<paramix::ctlParameter*>(control.get())) {
            // A label or unit of width 0 takes no room on the row, so its text does not count as
            // shown.
            if (row->LabelWidth() != 0) texts.push_back({where + " label", row->LabelText()});
            if (row->UnitWidth() != 0) texts.push_back({where + " unit", row->UnitText()});
            texts.push_back({where + " value", Shown(*row)});
            // An entry such as "2:Frequency output" gives "Frequency output". Without a colon,
            // find returns npos, npos + 1 wraps to 0 and the whole entry is kept.
            for (const std::string& entry : platform::Split(row->ValueList(), "|"))
                texts.push_back({where + " list", entry.substr(entry.find(':') + 1)});
        } else if (control->Kind() == platform::ControlKind::Label) {
            texts.push_back({where + " caption", control->Caption()});
        }
    }
    return texts;
}

bool LooksLikeRawKey(const std::string& text)
{
    // The outer groups demand a non-word character or the end of the text on both sides: "Unit" on
    // its own matches, "Units" does not. The pattern is static so that it is compiled once.
    static const std::regex key(R"((^|\W)(lbl\w+|\w+_\w+_\w+|Unit|[A-Z]{2}\d{3}(/\w+)?|\$\(.*\))($|\W))");
    return std::regex_search(text, key);
}

void ChangeElement(const std::string& name, const platform::Variant& value)
{
    const auto element = Session().Element(name);
    // Setting the value alone tells nobody; DataChanged then announces it to the data model.
    element->LetTransientValue(value);
    Session().Context().DataModel()->DataChanged(element, Session().Context());
}

std::string Shown(paramix::ctlParameter& row)
{
    return platform::Trim(platform::CStr(row.Value()));
}

}  // namespace pagetest
