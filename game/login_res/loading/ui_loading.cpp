/*
 * Shows the loading screen in step with the command loader's events. COMMAND_BEGIN chooses the
 * piece for the kind of load and opens the screen, COMMAND_PROGRESS moves its bar, and COMMAND_END
 * lets the piece raise LOADING_UI_CLOSE, which closes the screen. Hiding it then reports
 * completion back to the loader. The current piece is a plain pointer into the screen's table of
 * pieces, set when a load begins and null again once the screen is hidden.
 */
#include "game/login_res/loading/ui_loading.h"

#include <algorithm>
#include <cmath>

#include "game/launch_res/common/engine_access.h"
#include "game/launch_res/debug/launch_debug.h"
#include "game/launch_res/preload/launch_preload.h"
#include "game/launch_res/string_format.h"
#include "game/login_res/common/language.h"
#include "game/login_res/common/number_text.h"
#include "game/login_res/common/script_config.h"
#include "game/login_res/common/uimanage.h"
#include "game/login_res/login_event.h"
#include "game/script/common/command.h"

namespace game {

namespace {

// The wide-screen rule of the boot, and modal.
void Frame(CPrefabGui& piece) {
  launch_preload::ApplyWideScreenRule(piece.gui);
  if (piece.gui) piece.gui->SetModal(true);
}

}  // namespace

// --- the common piece ---

CLoadingPrefab::CLoadingPrefab(engine::Scene* scene) : CLoadingPieceGui(kTypeName) {
  Load(scene, kLayout);
  Frame(*this);
  const bool mainland = g_fnIsMainLandVersion();
  for (std::size_t i = 0; i < lb_land_notice.size(); ++i) {
    // Label i takes key i, so the key list must be at least as long as the row of labels.
    lb_land_notice[i]->text = g_fnStringFormat(launch_preload::kMainlandKeys[i]);
    lb_land_notice[i]->visible = mainland;
  }
  lb_notice->text = "";
  VirtualUpdateProgress(0);
}

std::string CLoadingPrefab::PercentText(double progress) {
  // NaN would pass through the clamp into the integer cast, which is undefined for it. Infinity is
  // caught here too and shows 0%, whereas a finite 1.7 is clamped to 100%.
  if (!std::isfinite(progress)) progress = 0;
  // A hair above the product, so that 0.29 shows 29 and not the 28 of 28.999999999999996.
  const double whole = std::floor(std::clamp(progress, 0.0, 1.0) * 100 + 1e-9);
  return std::to_string(static_cast<int>(whole)) + "%";
}

void CLoadingPrefab::VirtualUpdateProgress(double progress) {
  pgb_loading->progress = progress;
  lb_desc->text = PercentText(progress);
}

void CLoadingPrefab::PickTip() {
  const auto count = ParseNumber(g_fnStringFormat("loading_tips_count"));
  // The number of tips is itself a dictionary text. If it is missing, not an integer or below 1,
  // the label is blanked and no tip key is looked up.
  if (!count || !count->is_int || count->i < 1) {
    lb_tips->text = "";
    return;
  }
  // Tip keys count from 1: a draw of 3 shows loading_tips_3. A single tip needs no draw.
  const int64_t n = count->i == 1 ? 1 : Eng().random().Range(1, count->i);
  lb_tips->text = g_fnStringFormat("loading_tips_" + std::to_string(n));
}

void CLoadingPrefab::VirtualShowed() {
  lb_version->text = Eng().device().display_version;
  // Restarted so that the tip picked below stays for a full period.
  tick_tip = 0;
  // Bar and percentage together, so a new load never shows the last one's figure.
  VirtualUpdateProgress(0);
  PickTip();
}

void CLoadingPrefab::VirtualTick(double elapsed) {
  tick_tip += elapsed;
  if (tick_tip < kTipPeriod) return;
  // Set to zero without carrying the excess over, so one very long frame changes the tip once, not
  // several times.
  tick_tip = 0;
  PickTip();
}

// The piece does not know its screen; the event reaches the handler in CLoadingUI, which closes
// it.
void CLoadingPrefab::VirtualComplete() { Raise(EVTID::LOADING_UI_CLOSE); }

// --- the background ---

CLoadingBackGroundPrefab::CLoadingBackGroundPrefab(engine::Scene* scene) : CPrefabGui(kTypeName) {
  Load(scene, kLayout);
  Frame(*this);
}

// Set at each showing, not in the constructor, so the logo follows the language current at that
// time.
void CLoadingBackGroundPrefab::VirtualShowed() { img_name->image = CLanguageMgr::Get().GetCurrLangLogoNameImage(); }

// --- the screen ---

CLoadingUI::CLoadingUI(std::string name) : CUIBaseController(std::move(name)) {
  unique_no_manage = true;
  // Heard at once, so that the first COMMAND_BEGIN is already received.
  reg_common_after_init_callback = false;
  SetEventCallback(EVTID::COMMAND_BEGIN, [this](const engine::EventArgs& a) { OnBegin(a); });
  SetEventCallback(
      EVTID::COMMAND_PROGRESS,
      [this](const engine::EventArgs& a) {
        const auto p = ParseNumber(a.Text(1));
        // Progress arrives as text. It is dropped when it is no number or when no piece is
        // current, as after the screen was hidden.
        if (current_loading_prefab && p) current_loading_prefab->VirtualUpdateProgress(p->AsDouble());
      },
      false);
  SetEventCallback(
      EVTID::COMMAND_END,
      [this](const engine::EventArgs&) {
        if (current_loading_prefab) current_loading_prefab->VirtualComplete();
        back_ground->Visible(false);
      },
      false);
  SetEventCallback(EVTID::LOADING_UI_CLOSE, [this](const engine::EventArgs&) { Close(); }, false);
  // The Common piece has to exist, because OnBegin falls back to it for kinds without their own.
  AppendLoadingType(ECommandLoadingType::Common,
                    [](engine::Scene* scene) { return std::make_unique<CLoadingPrefab>(scene); });
  // The handlers above use back_ground unchecked, so it must be made before any of their events
  // arrives.
  back_ground = CreatePrefab<CLoadingBackGroundPrefab>(gui_scene);
}

CLoadingUI::~CLoadingUI() { table_loading_prefab.clear(); }

void CLoadingUI::AppendLoadingType(ECommandLoadingType kind, const PieceMaker& make) {
  // Replacing a piece would destroy the old one while current_loading_prefab may still point to
  // it.
  g_fnDebugAssert(!table_loading_prefab.count(kind), "CLoadingUI_AppendLoadingType: the kind has a piece");
  table_loading_prefab[kind] = make(gui_scene);
}

CLoadingPieceGui* CLoadingUI::Piece(ECommandLoadingType kind) const {
  auto it = table_loading_prefab.find(kind);
  return it == table_loading_prefab.end() ? nullptr : it->second.get();
}

void CLoadingUI::OnBegin(const engine::EventArgs& args) {
  auto kind = static_cast<ECommandLoadingType>(args.i);
  CLoadingPieceGui* piece = Piece(kind);
  if (!piece) {
    kind = ECommandLoadingType::Common;
    piece = Piece(kind);
  }
  // Tested after the fallback, so a kind without its own piece gets the background as well.
  if (kind == ECommandLoadingType::Common) back_ground->Visible(true);
  // Set before Init, since VirtualShow makes this piece visible.
  current_loading_prefab = piece;
  opening_ = true;
  // Clears the flag on every way out, an exception included. Left set, it would let VirtualInit
  // accept an opening that no load asked for.
  struct Opened {
    bool& flag;
    ~Opened() { flag = false; }
  } opened{opening_};
  Init();
}

bool CLoadingUI::VirtualInit(const UIContextPtr&) {
  // Shown again after its load ended, the screen would cut the next load short when that one
  // opens it.
  return opening_ || IsShowing();
}

void CLoadingUI::VirtualShow() {
  // Brought back with a covered screen while open: the piece, its figure and the frame timer
  // go on as they are.
  if (IsShowing() && !opening_) return;
  if (current_loading_prefab) current_loading_prefab->Visible(true);
  // A load that begins while the screen is open comes through here with a timer still running;
  // without this two timers would exist and the old one could no longer be destroyed by its id.
  if (refresh_timer != -1) DestroyTimer(refresh_timer);
  refresh_timer = CreateTimer(kFramePeriod);
  running_time = 0;
  Eng().net().WithdrawNotice();
}

void CLoadingUI::VirtualTimer(engine::TimerId id, double, double elapsed, double, double) {
  if (id != refresh_timer) return;
  // The timer reports the time since it started, while the pieces add up single frames: reports of
  // 1.0 and then 1.5 give a frame of 0.5. VirtualShow therefore zeroes running_time with each new
  // timer.
  const double frame = elapsed - running_time;
  running_time = elapsed;
  if (current_loading_prefab) current_loading_prefab->VirtualTick(frame);
}

void CLoadingUI::VirtualHide() {
  if (refresh_timer != -1) DestroyTimer(refresh_timer);
  refresh_timer = -1;
  if (current_loading_prefab) current_loading_prefab->Visible(false);
  // Cleared only after the piece is hidden; progress that still comes in then finds no piece and
  // is ignored.
  current_loading_prefab = nullptr;
  // The loader may be gone already when the game was left during the load.
  if (CCommandExecutor_Get()) CCommandExecutor_Complete();
}

CLoadingUI* CLoadingUI_Get() {
  if (!CUIManage::Exists()) return nullptr;
  // The cast gives null both when no such controller is found and when it is of another type, so
  // callers must check.
  return dynamic_cast<CLoadingUI*>(CUIManage::Singleton().GetUIController(CLoadingUI::kTypeName));
}

void CLoadingUI_AppendLoadingType(ECommandLoadingType kind, const CLoadingUI::PieceMaker& make) {
  CLoadingUI* screen = CLoadingUI_Get();
  g_fnDebugAssert(screen != nullptr, "CLoadingUI_AppendLoadingType: no loading screen");
  screen->AppendLoadingType(kind, make);
}

namespace ui_loading {

void Init() {
  // The game stage's list holds this dictionary too; adding it here gives tips to a load that
  // starts before that stage.
  CLanguageMgr::Get().AddFileByResource("/language/lang_loading_tips.xml");
  g_fnCheckCallUI<CLoadingUI>();
}

}  // namespace ui_loading

}  // namespace game
