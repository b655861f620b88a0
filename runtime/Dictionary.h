#pragma once
// The DTM's text dictionary: an XML file of ours with several languages, each holding named sections
// of entries found by key, whose attributes carry the texts.
//
//   <dictionary defaultLanguage="en">
//     <language name="en" id="9" caption="English">
//       <section name="keys">
//         <entry key="device_busy" text="The device is busy. Please try again later."/>
//       </section>
//     </language>
//   </dictionary>
//
// `id` is a Windows language id (LCID, decimal). Look-ups use the selected language and fall back to
// the default language (the one named by defaultLanguage, else the first) entry by entry and
// attribute by attribute. Names, keys and attributes compare exactly. An entry that neither has is taken
// from the built-in texts, when set: the texts the library was built with, standing in for a file that is
// missing or damaged, or for a key the file lacks.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <pugixml.hpp>

#include "platform/core/Variant.h"
#include "runtime/DictionaryEntry.h"
#include "runtime/DictionarySection.h"

namespace runtime {

class DTMContext;

class Dictionary {
public:
    struct Language {
        std::string name;
        int32_t id = 0;
        std::string caption;
    };

    Dictionary();
    ~Dictionary();

    // Loads "<data folder>/Dictionary/<name>.xml" (DTMContext::DataFolder). False when the file is
    // missing or does not parse or is no dictionary: the dictionary then stays as it was and
    // LastError says why. A selected language that the new file also has stays selected; otherwise
    // the default language is selected.
    bool Load(DTMContext& context, const std::string& name);
    bool Load(DTMContext& context, const std::string& name, bool& ok);
    bool LoadFile(const std::filesystem::path& path);
    bool LoadText(std::string_view xml, const std::string& sourceName = "dictionary text");
    const std::string& LastError() const { return lastError_; }

    // The texts that answer, in their own default language, for an entry the loaded file lacks and for
    // every entry while no file is loaded.
    void SetBuiltIn(std::shared_ptr<const Dictionary> builtIn) { builtIn_ = std::move(builtIn); }
    // A dictionary of `xml`, or null when it does not load.
    static std::shared_ptr<const Dictionary> FromText(std::string_view xml, const std::string& sourceName);

    // The loaded document, or nullptr before the first successful load.
    const pugi::xml_document* Document() const;

    // Selects the language with that id; unless `bExact`, a language of the same primary language
    // (id And 0x3FF) does as well, the exact one preferred. False (and nothing changes) when the
    // dictionary has no such language.
    bool SelectLanguage(int32_t languageId, bool bExact);
    // The name of the selected language; Null while no dictionary is loaded.
    platform::Variant CurrentLanguage() const;
    // The id of a language given by name (as CurrentLanguage returns it); 0 when unknown.
    int32_t LanguageIdOf(const platform::Variant& language) const;
    const std::vector<Language>& Languages() const;

    DictionarySection Section(const std::string& name) const { return DictionarySection(name); }
    // The entry of `key` in the section, or a null entry.
    DictionaryEntry FindEntry(const DictionarySection& section, const std::string& key) const;
    bool FindEntry(const DictionarySection& section, const std::string& key, DictionaryEntry& entry) const;
    // The attribute's text in the selected language, or Empty when the key or attribute is missing.
    platform::Variant GetText(const DictionarySection& section, const std::string& key,
                              std::string_view attribute) const;
    platform::Variant GetText(const std::string& section, const std::string& key,
                              std::string_view attribute) const;

    // Replaces every reference "$(key)" in `text` by the attribute's text of that key in the section;
    // references without a text stay. One pass, left to right.
    void TranslateDocument(DTMContext& context, std::string& text, const std::string& section,
                           std::string_view attribute) const;

private:
    struct LanguageData;
    // A dictionary file as read: shared by every dictionary that loads the same unchanged file.
    struct Content;
    // The content of `doc`, or null (LastError says why) when it is no valid dictionary.
    std::shared_ptr<const Content> Parse(std::unique_ptr<pugi::xml_document> doc,
                                         const std::string& sourceName);
    void Adopt(std::shared_ptr<const Content> content);
    pugi::xml_node Lookup(size_t language, const std::string& section, const std::string& key) const;

    std::shared_ptr<const Content> content_;  // null before the first successful load
    size_t current_ = 0;
    std::string lastError_;
    std::shared_ptr<const Dictionary> builtIn_;
};

}  // namespace runtime
