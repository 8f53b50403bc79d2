// Kjkm: the bridge to the edit form FmBkmAdd — the commands that open it, the double
// click, and the creation of the form.
//
// Until the edit form exists the commands answer false and do nothing else, and no form
// is created; the bridge's other members (ShowEditForm, UpdateDataToSz, SendBack,
// PropagateToChildren and the handlers of the form's events) come with the form.
#include "control/listctl/Kjkm.h"

namespace QVN_J_RWT {

bool Kjkm::FileNew() { return false; }

bool Kjkm::FileNewNext() { return false; }

bool Kjkm::FileEdit() { return false; }

void Kjkm::VS_DblClick(int) { FileEdit(); }

std::shared_ptr<FmBkmAdd> Kjkm::CreateEditForm() { return nullptr; }

}  // namespace QVN_J_RWT
