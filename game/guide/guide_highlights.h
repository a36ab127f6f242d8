// The tutorial's highlights that first find their control in a list (a build-menu row, the map
// buff of the buff screen, a hero for the sub army), and the hiding and showing of the first
// campaign stage's preparation screen.
#pragma once

namespace game {

// Scrolls the build menu to the row of the resource building type and slot and highlights its
// button.
void g_guideFuncMaskConstructResBuilding(int type, int slot);
// Scrolls the buff screen to buff 100001 of category 3 and highlights it.
void g_guideFuncMaskMapBuff100001();
// Highlights the first listed hero that is in neither campaign slot; none when all are.
void g_guideFuncTipSelectSubArmy();
// Hides the preparation screen's exit, bonus and hero controls 2 to 4 and highlights its first
// hero item; ShowUIPVE_1_1 releases that hiding and the campaign battle screen's.
void g_guideFuncHideUIPVE_1_1();
void g_guideFuncShowUIPVE_1_1();

}  // namespace game
