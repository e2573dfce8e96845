#pragma once
// How the recruiting managers open their screens; the screens' own files define these, so the managers know no
// screen.
namespace nf::recruit {

/// The result of a single draw of a kind: the drawn element at a position from 1, a hero or another thing.
void openRoleResultScreen(int kind, int index);
void openItemResultScreen(int kind, int index);
/// The result of a batch of ten.
void openTenResultScreen(int kind);

}  // namespace nf::recruit
