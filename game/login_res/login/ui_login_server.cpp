/*
 * Fills and lays out the server list in a panel that is built anew at each opening, because the
 * choice between the two layouts is fixed when the panel is constructed. The constructor records
 * the layout's sizes and positions; Refresh fills the rows and then has Shrink work out the
 * geometry from those records. LOGIN_SERVER_REFRESH gives an open panel new rows but leaves its
 * choice of layout alone.
 */
#include "game/login_res/login/ui_login_server.h"

#include <algorithm>

#include "game/launch_res/common/engine_access.h"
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
  lb_server_id->text = g_fnStringFormat("login_server_id", record_.id);
  lb_role_name->text = record_.role_name;
  lb_role_level->text = g_fnStringFormat("login_role_level", record_.role_level);
  // A state other than 1 or 2 keeps the picture of the item layout.
  if (record_.state == 1) img_state->image = kStateOpenImage;
  if (record_.state == 2) img_state->image = kStateMaintainImage;
  SetButton(btn_select, &SelectServer, EBtnSoundType::Normal);
}

// ---------------------------------------------------------------- the panel

CLoginServerPrefab::CLoginServerPrefab(engine::Scene* scene, bool show_recommended, std::vector<CServerRecord> rows)
    : CPrefabGui(kTypeName), show_recommended_(show_recommended), rows_(std::move(rows)) {
  Load(scene, show_recommended ? kLayout : kLayoutWithoutNew);
  scl_servers->list()->SetTemplate(0, kItemLayout);
  list_height_ = scl_servers->height;
  y_ = GetPosition().second;
  for (std::size_t i = 0; i < img_bg.size(); ++i) background_size_[i] = {img_bg[i]->width, img_bg[i]->height};
  // Entry() may be dereferenced only under this flag, since the other layout lacks these controls.
  if (show_recommended_) {
    const auto entry = Entry();
    for (std::size_t i = 0; i < entry.size(); ++i) entry_y_[i] = entry[i]->y;
  }
  // The button closes nothing itself: the event closes this screen and also makes the login screen
  // show its panel again.
  SetButton(btn_back, [](const engine::ControlInput&) { Raise(EVTID::LOGIN_SERVER_CLOSE); }, EBtnSoundType::Close);
}

void CLoginServerPrefab::Refresh() {
  lb_title->text = g_fnStringFormat("login_server_list_title");
  ClearScrollList(scl_servers);
  for (const CServerRecord& record : rows_) AddScrollListNode<CLoginServerItemPrefab>(scl_servers, 0, record);
  Shrink();
  if (!show_recommended_) return;
  // Asked for again at each refresh, so the id can differ from the one seen at opening; with none
  // the id text is empty.
  const auto recommended = g_login_client ? g_login_client->GetRecommendServer() : std::nullopt;
  lb_new_id->text = recommended ? g_fnStringFormat("login_server_id", recommended->id) : "";
  lb_new->text = g_fnStringFormat("login_server_new");
  SetButton(btn_new, &SelectServer, EBtnSoundType::Normal);
}

// Needs the rows in place, as it sums their heights. With a recorded list height of 400 and three
// rows of 100, d is 100: the list becomes 300 high, each background loses 100, the panel's y grows
// by 50 and the entry's y values drop by 100. Rows of 450 in total give d = 0, which restores the
// recorded values. Starting from the records keeps repeated refreshes from adding up.
void CLoginServerPrefab::Shrink() {
  double content = 0;
  for (int i = 0; i < scl_servers->list()->Count(); ++i) content += scl_servers->list()->Get(i)->height();
  // A list with room to spare shrinks to its rows, the panel with it; a fuller one keeps the
  // layout's sizes.
  const double d = content <= list_height_ ? list_height_ - content : 0;
  scl_servers->height = list_height_ - d;
  SetPosition(GetPosition().first, y_ + d / 2);
  for (std::size_t i = 0; i < img_bg.size(); ++i) {
    img_bg[i]->width = background_size_[i].first;
    img_bg[i]->height = background_size_[i].second - d;
  }
  if (!show_recommended_) return;
  const auto entry = Entry();
  for (std::size_t i = 0; i < entry.size(); ++i) entry[i]->y = entry_y_[i] - d;
}

// ---------------------------------------------------------------- the screen

CLoginServerUI::CLoginServerUI(std::string name) : CUIBaseController(std::move(name)) {
  reg_common_after_init_callback = false;
  SetEventCallback(EVTID::LOGIN_SERVER_OPEN, [this](const engine::EventArgs&) { Init(); });
  SetEventCallback(EVTID::LOGIN_SERVER_CLOSE, [this](const engine::EventArgs&) { Close(); }, false);
  SetEventCallback(
      EVTID::LOGIN_SERVER_REFRESH,
      [this](const engine::EventArgs&) {
        // With the list closed there is nothing to update; the next showing reads the rows itself.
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
  // Dropped first, because the assignment alone would build the new panel in the scene while the
  // old one still existed.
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

SCREEN_MODULE_SETUP(ui_login_server, CLoginServerUI)

}  // namespace game
