// The three pieces Save puts into the template's placeholders, each from the document's
// properties. They read the document and change nothing.
#pragma once

#include <string>

#include "rtf/model/document.h"

namespace kxRTF::render {

// The header and footer groups: "" when PageHead and PageFooter are both empty. The page
// number frame is part of the footer, so it needs a footer text.
void AppendHeaderFooter(std::string& out, const cRTFDocument& doc);
// Paper, margins, window caption, tab width, drawing direction, view and layout words.
void AppendDocumentProperties(std::string& out, const cRTFDocument& doc);
// The section start and the page border.
void AppendSectionProperties(std::string& out, const cRTFDocument& doc);

}  // namespace kxRTF::render
