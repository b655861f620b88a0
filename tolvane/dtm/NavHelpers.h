#pragma once
// The tree XML routines of the navigation model: the shared ones of the platform layer.
#include "platform/core/TreeXml.h"

namespace tolvane::NavHelpers {

using platform::TreeXml::FindNodeByAttribute;
using platform::TreeXml::GetBranchXml;
using platform::TreeXml::LoadXmlFile;
using platform::TreeXml::LoadXmlText;
using platform::TreeXml::WrapTreeviewXml;
using platform::TreeXml::XmlLoadState;
using platform::TreeXml::XmlParseErrorText;

}  // namespace tolvane::NavHelpers
