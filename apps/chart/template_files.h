// The compiled-in template files of data/templates/ (see templates.h for what they hold).
#pragma once

#include <string_view>

namespace chart {

enum class TemplateId { kEnterprise2006, kSmallEnterprise2013, kEmpty };

// The whole text of the template's file.
std::string_view TemplateFile(TemplateId id);

}  // namespace chart
