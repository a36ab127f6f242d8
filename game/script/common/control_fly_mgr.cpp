/*
 * Sends a stream of kPieces pieces flying to the coin or diamond counter. StartNewResourceCommon
 * packs its arguments into a Stream, starts the first piece at once and queues the others as timer
 * calls, each with its own copy of the Stream. StartOne looks up both screens anew for each piece,
 * since they may have closed or moved between two starts.
 */
#include "game/script/common/control_fly_mgr.h"

#include <memory>
#include <vector>

#include "game/launch_res/common/engine_access.h"
#include "game/launch_res/debug/launch_debug.h"
#include "game/login_res/common/uimanage.h"
#include "game/script/common/ui_timer.h"
#include "game/script/game_client.h"
#include "game/script/ui_control_fly.h"
#include "game/script/ui_main_base_info.h"

namespace game {

namespace {

constexpr const char* kNoFlyScreen = "error !!!!!!!!!  CControlFlyMgr  GetUIController(CControlFlyUI)  fail ";
constexpr const char* kNoResourceBar = "error !!!!!!!!!  CControlFlyMgr  GetUIController(_main_base_ui)  fail ";

// Null when the UI manager does not exist or has no controller of type T under that name, so
// callers must test the result.
template <class T>
T* Screen() {
  return CUIManage::Exists() ? dynamic_cast<T*>(CUIManage::Singleton().GetUIController(T::kTypeName)) : nullptr;
}

struct Stream {
  double x = 0, y = 0, time = 0;
  EFlyItemType kind = EFlyItemType::Gold;
  int64_t item_id = 0;
  int end_event = 0;
  bool short_brake = false;
  EFlyItemDirection direction = EFlyItemDirection::Double;
  std::string end_text;
  std::optional<int> last_piece_event;
  double start_scale = 0, end_scale = 0;
};

void StartOne(const Stream& s, bool last) {
  // Comes before the screen checks, so this event goes out even when the piece itself cannot
  // start.
  if (last && s.last_piece_event) Raise(*s.last_piece_event);
  CControlFlyUI* fly = Screen<CControlFlyUI>();
  if (!fly) {
    Eng().console().Line(kNoFlyScreen);
    return;
  }
  CMainBaseInfoUI* bar = Screen<CMainBaseInfoUI>();
  if (!bar) {
    Eng().console().Line(kNoResourceBar);
    return;
  }
  g_fnDebugAssert(s.kind == EFlyItemType::Gold || s.kind == EFlyItemType::Diamond, "a flying piece is gold or diamonds");
  const engine::Control& target = *(s.kind == EFlyItemType::Gold ? bar->main_base_info->img_coin : bar->main_base_info->img_diamond);
  const engine::Layout& root = *bar->main_base_info->gui;
  CFlyPiece piece;
  piece.start_x = s.x;
  piece.start_y = s.y;
  // The layout's origin is added to the control's own position. With root x 100, target x 50 and
  // width 30, the piece flies to x = 100 + 50 - 30 + 3 = 123.
  piece.target_x = root.x() + target.x - target.width + 3;
  piece.target_y = root.y() + target.y - target.height + 10;
  piece.time = s.time;
  piece.kind = static_cast<int>(s.kind);
  piece.item_id = s.item_id;
  piece.short_brake = s.short_brake;
  piece.direction = static_cast<int>(s.direction);
  piece.end_text = s.end_text;
  piece.start_scale = s.start_scale;
  piece.end_scale = s.end_scale;
  CControlFlyUI::EndFn end;
  if (last) {
    // Copied out because s is only a reference and may be gone when the piece lands. For earlier
    // pieces the end callback stays empty.
    const int event = s.end_event;
    end = [event](const std::string& text) { Raise(event, engine::Args(0, text)); };
  }
  fly->StartNewFly(piece, std::move(end));
}

}  // namespace

void CControlFlyMgr::StartNewResourceCommon(int64_t, double x, double y, double time, EFlyItemType kind,
                                            int64_t item_id, int end_event, bool short_brake,
                                            EFlyItemDirection direction, std::string end_text,
                                            std::optional<int> last_piece_event, double start_scale,
                                            double end_scale) {
  const Stream stream{x,           y,          time,         kind, item_id, end_event, short_brake, direction,
                      std::move(end_text), last_piece_event, start_scale, end_scale};
  StartOne(stream, false);
  CControlFlyUI* fly = Screen<CControlFlyUI>();
  // Without the flying screen the stream ends here, and no timer is queued.
  if (!fly) {
    Eng().console().Line(kNoFlyScreen);
    return;
  }
  fly->StartNewStartPos(x, y);
  // Piece 0 has already started, so i runs from 1 to 19 with delays from 0.04 to 0.76. Only i = 19
  // counts as the last piece and carries the events.
  for (int i = 1; i < kPieces; ++i) {
    const bool last = i == kPieces - 1;
    CTimerData::Singleton().AddFun(i * kStartGap, [stream, last](const std::vector<Value>&) { StartOne(stream, last); });
  }
}

namespace control_fly_mgr {
void Init() {
  // Attaches nothing when there is no game client, so the client has to be made first.
  if (g_game_client) g_game_client->mgr_control_fly.reset(std::make_unique<CControlFlyMgr>());
}
}  // namespace control_fly_mgr

}  // namespace game
