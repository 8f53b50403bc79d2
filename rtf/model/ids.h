// Identifiers under which the kxRTF classes are registered as components: the type
// library, and for each public class its class identifier and the identifier of its
// dual interface (named after the class with a leading underscore, `_cRTFDocument`).
#pragma once

#include <string_view>

namespace kxRTF::ids {

inline constexpr std::string_view kTypeLibraryName = "kxRTFProvider";
inline constexpr std::string_view kTypeLibraryVersion = "1.1";
inline constexpr std::string_view kTypeLibrary = "{0FDE4CB1-0AA7-4A90-BADC-036FD37E58CE}";

struct ClassIds {
  std::string_view class_name;
  std::string_view clsid;  // class identifier
  std::string_view iid;    // interface identifier of _<class_name>
};

inline constexpr ClassIds kClasses[] = {
    {"cRTFDocument", "{4E2EFF75-483F-44CA-9290-3CE1EF50D71A}",
     "{04F71978-7B4F-4A77-9CA3-F18FF53A4E55}"},
    {"cRTFTexts", "{8EFEDECA-37C5-41AD-8E39-0FCF838CE4E6}",
     "{F3E90C3D-49CE-42F7-A31C-AB05A55CD0AA}"},
    {"cRTFText", "{CDB188FE-CD6F-40A6-88C7-03D5EE7BA881}",
     "{0972319F-062F-4C36-983C-F2364859636B}"},
    {"cRTFParagraphs", "{DC616C70-6DB4-4E70-A165-A5C719A1EB0F}",
     "{75F52625-9023-498E-8BB7-69F582297AA0}"},
    {"cRTFParagraph", "{B0EBB23C-84E7-4119-8DFE-23936435C999}",
     "{FE13B147-9C98-4E11-9641-264113091830}"},
    {"cRTFTables", "{2C16E664-3656-4E05-B59B-5AA7D5C0C47C}",
     "{8EF1E419-E2E1-410A-8E66-D7C42E08F00D}"},
    {"cRTFTable", "{4D40B85E-D42F-4133-A578-A8B07990B7EB}",
     "{244E66DF-C939-42C1-9B75-B86B5DEB79CF}"},
    {"cRTFRows", "{D6F238F1-66F4-42DF-A8AF-D7845C720C6C}",
     "{1D524506-AC27-4319-AA0E-D80D2BE00E7F}"},
    {"cRTFRow", "{5F1B4301-9F1E-4F2E-95BD-7A9B06468868}", "{2C82DA64-19C9-4AE7-AE54-925585820106}"},
    {"cRTFCells", "{3A8F1BAA-1DD1-4D1E-9D47-9501C5B56878}",
     "{E9FD2224-CC13-4C20-A6A1-4DF88602C2CB}"},
    {"cRTFCell", "{0F48672C-7A50-4137-8085-D93DFFD2347C}",
     "{4B48D4F9-4035-42E4-80F6-5CB02488F917}"},
    {"cRTFPictures", "{8F6563BF-91CE-4852-BFCB-270883F74455}",
     "{FB3CF038-D25D-4747-99F9-48CA4721E1C6}"},
    {"cRTFPicture", "{1EEEBCD1-7D8D-4EA5-B993-9C03C488E1E4}",
     "{9CD77E40-9EDD-4017-B6FF-7072111D9A0B}"},
    {"cRTFNodes", "{269CD67A-90A0-43AD-ADAC-E543A21D594D}",
     "{F4C144B4-8F9B-4B53-AAE5-60B4F882D0BF}"},
    {"cRTFNode", "{3BBDC90D-2DC6-427B-96FD-7677165AD121}",
     "{5AFDAA0E-7F6E-4E76-8BA2-0713DEA6072C}"},
};

// The identifiers of a class by its name, or nullptr for a name that is not a class.
constexpr const ClassIds* FindClass(std::string_view class_name) {
  for (const auto& c : kClasses)
    if (c.class_name == class_name) return &c;
  return nullptr;
}

}  // namespace kxRTF::ids
