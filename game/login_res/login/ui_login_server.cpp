#include "game/login_res/login/ui_login_server.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "game/launch_res/string_format.h"
#include "game/login_res/common/uimanage.h"
#include "game/login_res/login_event.h"

namespace game {

namespace {

// The select action of a server: the server stays the one the login client chose.
void SelectServer(const engine::ControlInput&) {}

}  // namespace

// ---------------------------------------------------------------- a row

void CLoginServerItemPrefab::VirtualScrollListInitFinish() {
  GetLabel(kIdLabel)->text = g_fnStringFormat("login_server_id", record_.id);
  GetLabel(kRoleName)->text = record_.role_name;
  GetLabel(kRoleLevel)->text = g_fnStringFormat("login_role_level", record_.role_level);
  if (record_.state == 1) GetImage(kStateImage)->image = kStateOpenImage;
  if (record_.state == 2) GetImage(kStateImage)->image = kStateMaintainImage;
  SetButton(GetButton(kSelectButton), &SelectServer, EBtnSoundType::Normal);
}

// ---------------------------------------------------------------- the panel

CLoginServerPrefab::CLoginServerPrefab(engine::Scene* scene, bool show_recommended, std::vector<CServerRecord> rows)
    : CPrefabGui(kTypeName), show_recommended_(show_recommended), rows_(std::move(rows)) {
  Load(scene, show_recommended ? kLayout : kLayoutWithoutNew);
  list_height_ = GetScrollList(kServerList)->height;
  y_ = GetPosition().second;
  for (int i = 0; i < 2; ++i) {
    engine::Control* bg = GetImage(i == 0 ? kBackground1 : kBackground2);
    background_size_[i] = {bg->width, bg->height};
  }
  if (show_recommended_) {
    const int entry[] = {kNewButton, kSeparator, kNewIdLabel, kNewLabel};
    for (int i = 0; i < 4; ++i) entry_y_[i] = GetControl(entry[i])->y;
  }
  SetButton(
      GetButton(kBackButton),
      [](const engine::ControlInput&) { engine::Engine::Get().events().Raise(EVTID::LOGIN_SERVER_CLOSE); },
      EBtnSoundType::Close);
}

void CLoginServerPrefab::Refresh() {
  GetLabel(kTitle)->text = g_fnStringFormat("login_server_list_title");
  engine::Control* list = GetScrollList(kServerList);
  ClearScrollList(list);
  for (const CServerRecord& record : rows_) AddScrollListNode<CLoginServerItemPrefab>(list, 0, record);
  Shrink();
  if (!show_recommended_) return;
  const auto recommended = g_login_client ? g_login_client->GetRecommendServer() : std::nullopt;
  GetLabel(kNewIdLabel)->text = recommended ? g_fnStringFormat("login_server_id", recommended->id) : "";
  GetLabel(kNewLabel)->text = g_fnStringFormat("login_server_new");
  SetButton(GetButton(kNewButton), &SelectServer, EBtnSoundType::Normal);
}

void CLoginServerPrefab::Shrink() {
  engine::Control* list = GetScrollList(kServerList);
  double content = 0;
  for (int i = 0; i < list->list()->Count(); ++i) content += list->list()->Get(i)->height();
  // A list with room to spare shrinks to its rows, the panel with it; a fuller one keeps the
  // layout's sizes.
  const double d = content <= list_height_ ? list_height_ - content : 0;
  list->height = list_height_ - d;
  SetPosition(GetPosition().first, y_ + d / 2);
  for (int i = 0; i < 2; ++i) {
    engine::Control* bg = GetImage(i == 0 ? kBackground1 : kBackground2);
    bg->width = background_size_[i].first;
    bg->height = background_size_[i].second - d;
  }
  if (!show_recommended_) return;
  const int entry[] = {kNewButton, kSeparator, kNewIdLabel, kNewLabel};
  for (int i = 0; i < 4; ++i) GetControl(entry[i])->y = entry_y_[i] - d;
}

// ---------------------------------------------------------------- the screen

CLoginServerUI::CLoginServerUI(std::string name) : CUIBaseController(std::move(name)) {
  reg_common_after_init_callback = false;
  SetEventCallback(EVTID::LOGIN_SERVER_OPEN, [this](const engine::EventArgs&) { Init(); });
  SetEventCallback(EVTID::LOGIN_SERVER_CLOSE, [this](const engine::EventArgs&) { Close(); }, false);
  SetEventCallback(
      EVTID::LOGIN_SERVER_REFRESH,
      [this](const engine::EventArgs&) {
        if (!panel_) return;
        if (g_login_client) panel_->SetRows(g_login_client->GetRoleServerList());
        panel_->Refresh();
      },
      false);
}

CLoginServerUI::~CLoginServerUI() = default;

void CLoginServerUI::VirtualShow() {
  std::vector<CServerRecord> rows;
  std::optional<CServerRecord> recommended;
  if (g_login_client) {
    rows = g_login_client->GetRoleServerList();
    recommended = g_login_client->GetRecommendServer();
  }
  const bool listed = recommended && std::any_of(rows.begin(), rows.end(), [&](const CServerRecord& r) {
                        return r.id == recommended->id;
                      });
  panel_.reset();
  panel_ = std::make_unique<CLoginServerPrefab>(gui_scene, !listed, std::move(rows));
  panel_->Visible(true);
}

void CLoginServerUI::VirtualHide() {
  if (!panel_) return;
  panel_->Visible(false);
  panel_.reset();
}

CPrefabGui* CLoginServerUI::VirtualFindPrefab(std::string_view name) {
  return panel_ && panel_->GetName() == name ? panel_.get() : nullptr;
}

namespace ui_login_server {

void Init() { g_fnCheckCallUI<CLoginServerUI>(); }

}  // namespace ui_login_server

}  // namespace game
