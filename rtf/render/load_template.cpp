/*
 * Gives a document an empty template text, without reading anything.
 */
#include "rtf/model/document.h"

namespace kxRTF {

std::string cRTFDocument::LoadTemplate() { return {}; }

}  // namespace kxRTF
