// A parameter document for `set` that gives one value as its text.
#pragma once

#include <pugixml.hpp>
#include <sstream>
#include <string>

namespace frametest {

inline std::string SetDocument(const std::string& name, const std::string& value)
{
    pugi::xml_document doc;
    pugi::xml_node variable = doc.append_child("FDT")
                                  .append_child("DtmParameter")
                                  .append_child("DtmVariables")
                                  .append_child("DtmVariable");
    variable.append_attribute("name") = name.c_str();
    variable.append_child("fdt:Value").append_child("fdt:Display").append_attribute("string") = value.c_str();
    std::ostringstream text;
    doc.save(text);
    return text.str();
}

}  // namespace frametest
