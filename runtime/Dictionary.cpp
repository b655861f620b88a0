/*
 * Parses multi-language text files into a read-only index and answers text look-ups from it.
 * LoadFile and LoadText both go through Parse, which validates and indexes, and then Adopt, which
 * installs the result; a failed load changes only lastError_. File contents are shared across the
 * process, while the selected language belongs to each Dictionary. GetText and TranslateDocument
 * reach the index through FindEntry, which combines the selected and default languages and turns
 * to the built-in dictionary only when neither has the key.
 */
#include "runtime/Dictionary.h"

#include <charconv>
#include <map>
#include <mutex>
#include <set>
#include <utility>

#include "platform/core/FileCache.h"
#include "platform/core/XmlHelpers.h"
#include "runtime/DTMContext.h"

namespace runtime {

// The nodes are bare handles into Content::doc and are valid only while that document lives.
struct Dictionary::LanguageData {
    // section name -> key -> entry element
    std::unordered_map<std::string, std::unordered_map<std::string, pugi::xml_node>> sections;
};

// languages and data run in parallel: index i means the same language in both, and defaultLanguage
// and Dictionary::current_ index them too.
struct Dictionary::Content {
    std::shared_ptr<const pugi::xml_document> doc;
    std::vector<Language> languages;
    std::vector<LanguageData> data;
    size_t defaultLanguage = 0;
};

namespace {

// The whole text must be a positive decimal number that fits 32 bits: "9" gives 9, while "0x9"
// stops at the x, "-1" fails the sign test and an overflow sets ec. On false, id may already have
// been written.
bool ParseId(const char* text, int32_t& id)
{
    const std::string_view s(text);
    if (s.empty()) return false;
    const auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), id);
    return ec == std::errc() && ptr == s.data() + s.size() && id > 0;
}

}  // namespace

Dictionary::Dictionary() = default;
Dictionary::~Dictionary() = default;

bool Dictionary::Load(DTMContext& context, const std::string& name)
{
    // The name becomes a file name with ".xml" added; a separator in it could lead out of the
    // Dictionary folder.
    if (name.empty() || name.find_first_of("/\\") != std::string::npos || name == "." || name == "..") {
        lastError_ = "\"" + name + "\" is no dictionary name";
        return false;
    }
    return LoadFile(context.DataFolder() / "Dictionary" / (name + ".xml"));
}

bool Dictionary::Load(DTMContext& context, const std::string& name, bool& ok)
{
    ok = Load(context, name);
    return ok;
}

bool Dictionary::LoadFile(const std::filesystem::path& path)
{
    std::error_code ec;
    // Normalized so that different spellings of one path, such as "a/../b.xml" and "b.xml", share
    // a cache entry.
    const std::string key = std::filesystem::absolute(path, ec).lexically_normal().string();
    const std::shared_ptr<const std::string> text = platform::FileCache::Text(path);
    if (!text) {
        // The reason, in the words of an ordinary read.
        pugi::xml_document doc;
        // This second read serves only to obtain an error text; should it succeed, the general
        // message is used and the document is dropped.
        const auto result = platform::xml::LoadFile(doc, path);
        lastError_ = "The dictionary cannot be loaded: " +
                     (result ? "XML file \"" + path.string() + "\" cannot be read" : result.error);
        return false;
    }
    // Files read in this process, by path, with the text each was read from: a file whose text the
    // FileCache still gives (or gives again, unchanged) is not parsed again.
    static std::mutex mutex;
    static std::map<std::string,
                    std::pair<std::shared_ptr<const std::string>, std::shared_ptr<const Content>>>
        read;
    {
        // The lock is not held while parsing, so two threads may parse the same file; the later
        // one replaces the map entry, and both contents stay valid through their shared pointers.
        const std::lock_guard<std::mutex> lock(mutex);
        const auto found = read.find(key);
        // The pointer comparison spares comparing the full texts when the FileCache hands out the
        // same string again.
        if (found != read.end() && (found->second.first == text || *found->second.first == *text)) {
            Adopt(found->second.second);
            return true;
        }
    }
    auto doc = std::make_unique<pugi::xml_document>();
    const auto result = platform::xml::LoadDataText(*doc, path, *text);
    if (!result) {
        lastError_ = "The dictionary cannot be loaded: " + result.error;
        return false;
    }
    std::shared_ptr<const Content> content = Parse(std::move(doc), path.string());
    if (!content) return false;
    {
        const std::lock_guard<std::mutex> lock(mutex);
        // Reached only with valid content, so a file that fails is parsed anew at each attempt.
        read[key] = {text, content};
    }
    Adopt(std::move(content));
    return true;
}

bool Dictionary::LoadText(std::string_view xml, const std::string& sourceName)
{
    auto doc = std::make_unique<pugi::xml_document>();
    const auto result = platform::xml::LoadString(*doc, xml);
    if (!result) {
        lastError_ = "The dictionary " + sourceName + " cannot be loaded: " + result.error;
        return false;
    }
    std::shared_ptr<const Content> content = Parse(std::move(doc), sourceName);
    if (!content) return false;
    Adopt(std::move(content));
    return true;
}

// On failure the reason is lost, as LastError goes with the discarded object.
std::shared_ptr<const Dictionary> Dictionary::FromText(std::string_view xml, const std::string& sourceName)
{
    auto dictionary = std::make_shared<Dictionary>();
    return dictionary->LoadText(xml, sourceName) ? dictionary : nullptr;
}

std::shared_ptr<const Dictionary::Content> Dictionary::Parse(std::unique_ptr<pugi::xml_document> doc,
                                                             const std::string& sourceName)
{
    const auto fail = [&](const std::string& why) {
        lastError_ = "The dictionary " + sourceName + " is not valid: " + why;
        return std::shared_ptr<const Content>();
    };
    const pugi::xml_node root = doc->document_element();
    if (std::string_view(root.name()) != "dictionary") return fail("its root element is not <dictionary>");

    std::vector<Language> languages;
    std::vector<LanguageData> data;
    std::set<std::string> names;
    std::set<int32_t> ids;
    for (const pugi::xml_node lang : root.children("language")) {
        Language l{lang.attribute("name").value(), 0, lang.attribute("caption").value()};
        if (l.name.empty()) return fail("a <language> has no name");
        if (!ParseId(lang.attribute("id").value(), l.id)) {
            return fail("the language \"" + l.name + "\" has no valid id (a positive decimal number)");
        }
        if (!names.insert(l.name).second) return fail("the language \"" + l.name + "\" occurs twice");
        if (!ids.insert(l.id).second)
            return fail("the language id " + std::to_string(l.id) + " occurs twice");
        LanguageData d;
        for (const pugi::xml_node section : lang.children("section")) {
            const std::string sectionName = section.attribute("name").value();
            if (sectionName.empty()) return fail("a section of language \"" + l.name + "\" has no name");
            // Sections of the same name within a language merge into one map, so a key repeated
            // across them is refused like one repeated inside a section. Entries without a key
            // share the empty key, so a second one is refused too.
            auto& keys = d.sections[sectionName];
            for (const pugi::xml_node entry : section.children("entry")) {
                const std::string key = entry.attribute("key").value();
                if (!keys.emplace(key, entry).second) {
                    return fail("the key \"" + key + "\" occurs twice in section \"" + sectionName +
                                "\" of language \"" + l.name + "\"");
                }
            }
        }
        languages.push_back(std::move(l));
        data.push_back(std::move(d));
    }
    if (languages.empty()) return fail("it has no <language>");

    size_t def = 0;
    if (const std::string wanted = root.attribute("defaultLanguage").value(); !wanted.empty()) {
        // languages.size() marks "not found"; without a defaultLanguage attribute the first
        // language, index 0, is the default.
        def = languages.size();
        for (size_t i = 0; i < languages.size(); ++i) {
            if (languages[i].name == wanted) def = i;
        }
        if (def == languages.size()) return fail("the default language \"" + wanted + "\" is not in it");
    }
    auto content = std::make_shared<Content>();
    // Only the pointer moves, not the document, so the nodes already stored in data stay valid.
    content->doc = std::move(doc);
    content->languages = std::move(languages);
    content->data = std::move(data);
    content->defaultLanguage = def;
    return content;
}

// The selection is carried over by name, because positions may differ between files: with "de"
// selected at index 1 and now listed first, current becomes 0. This must happen before content_ is
// replaced, since the old name is read from it.
void Dictionary::Adopt(std::shared_ptr<const Content> content)
{
    size_t current = content->defaultLanguage;
    if (content_) {
        for (size_t i = 0; i < content->languages.size(); ++i) {
            if (content->languages[i].name == content_->languages[current_].name) current = i;
        }
    }
    content_ = std::move(content);
    current_ = current;
    lastError_.clear();
}

const pugi::xml_document* Dictionary::Document() const
{
    return content_ ? content_->doc.get() : nullptr;
}

const std::vector<Dictionary::Language>& Dictionary::Languages() const
{
    static const std::vector<Language> none;
    return content_ ? content_->languages : none;
}

bool Dictionary::SelectLanguage(int32_t languageId, bool bExact)
{
    const std::vector<Language>& languages = Languages();
    for (size_t i = 0; i < languages.size(); ++i) {
        if (languages[i].id == languageId) {
            current_ = i;
            return true;
        }
    }
    if (bExact) return false;
    // A separate second pass, so that an exact id later in the list beats an earlier relative. The
    // low 10 bits are compared: 1033 (0x409) and 2057 (0x809) both give 9, so either can serve for
    // the other.
    for (size_t i = 0; i < languages.size(); ++i) {
        if ((languages[i].id & 0x3FF) == (languageId & 0x3FF)) {
            current_ = i;
            return true;
        }
    }
    return false;
}

platform::Variant Dictionary::CurrentLanguage() const
{
    if (!content_) return platform::Variant::Null();
    return platform::Variant(content_->languages[current_].name);
}

// 0 cannot be mistaken for a real id, since ParseId accepts only positive ones; a value that is no
// string, such as Null, also gives 0.
int32_t Dictionary::LanguageIdOf(const platform::Variant& language) const
{
    const auto* name = language.Get<std::string>();
    if (!name) return 0;
    for (const auto& l : Languages()) {
        if (l.name == *name) return l.id;
    }
    return 0;
}

pugi::xml_node Dictionary::Lookup(size_t language, const std::string& section, const std::string& key) const
{
    if (!content_ || language >= content_->data.size()) return {};
    const auto& sections = content_->data[language].sections;
    auto s = sections.find(section);
    if (s == sections.end()) return {};
    auto e = s->second.find(key);
    return e == s->second.end() ? pugi::xml_node() : e->second;
}

DictionaryEntry Dictionary::FindEntry(const DictionarySection& section, const std::string& key) const
{
    if (content_) {
        const size_t defaultLanguage = content_->defaultLanguage;
        const pugi::xml_node own = Lookup(current_, section.Name(), key);
        const pugi::xml_node fallback =
            current_ == defaultLanguage ? pugi::xml_node() : Lookup(defaultLanguage, section.Name(), key);
        // Either node settles the search, so an attribute missing from both is not looked for in
        // the built-in texts. The nodes do not keep their document alive, so the entry must not
        // outlast the content.
        if (own || fallback) return DictionaryEntry(own, fallback);
    }
    // The built-in dictionary searches by its own selected language, not by this one's.
    return builtIn_ ? builtIn_->FindEntry(section, key) : DictionaryEntry();
}

bool Dictionary::FindEntry(const DictionarySection& section, const std::string& key,
                           DictionaryEntry& entry) const
{
    entry = FindEntry(section, key);
    return !entry.IsNull();
}

platform::Variant Dictionary::GetText(const DictionarySection& section, const std::string& key,
                                      std::string_view attribute) const
{
    const DictionaryEntry entry = FindEntry(section, key);
    if (entry.IsNull()) return {};
    platform::Variant text = entry.GetAttribute(attribute);
    // Null means the attribute is missing and becomes Empty; an attribute that is present but
    // blank still gives an empty string.
    return text.IsNull() ? platform::Variant() : text;
}

platform::Variant Dictionary::GetText(const std::string& section, const std::string& key,
                                      std::string_view attribute) const
{
    return GetText(Section(section), key, attribute);
}

void Dictionary::TranslateDocument(DTMContext& /*context*/, std::string& text, const std::string& section,
                                   std::string_view attribute) const
{
    const DictionarySection s = Section(section);
    size_t start = 0;
    for (;;) {
        const size_t p = text.find("$(", start);
        if (p == std::string::npos) return;
        const size_t q = text.find(')', p + 2);
        if (q == std::string::npos) return;
        const platform::Variant v = GetText(s, text.substr(p + 2, q - p - 2), attribute);
        if (const auto* t = v.Get<std::string>()) {
            text.replace(p, q - p + 1, *t);
            // Continues behind the inserted text, so a "$(" inside it is not expanded and cannot
            // loop. For "$(a) x" with "Hello" for a, p is 0 and q is 3: four characters become
            // five and start is 5.
            start = p + t->size();
        } else {
            start = q + 1;
        }
    }
}

}  // namespace runtime
