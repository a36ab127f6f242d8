// The mail window: five side tabs with their badges, the list of the current tab, the view of the
// selected entry (chosen by bucket and report kind), the batch bar, and the back button.
#pragma once
#include <memory>
#include <optional>

#include "game/login_res/common/uibase/ui_base_controller.h"
#include "game/script/common/common_prefab.h"
#include "game/script/common/common_side_tab.h"
#include "game/script/mail/ui_mail_basic.h"

namespace game {

class CMailPersonPrefab;

class CMailMainUI final : public CFramedScreen {
  PREFAB_SCREEN(CMailMainUI)
  // Keyed 1 to 5; the kind of a tab is the EMailType it lists.
  static const CSideTabRow kTabs[5];

  ~CMailMainUI() override;

  void OnOpen();
  UIContextPtr GetContext() override;

  CVanoCommonBgPrefab* mail_bg = nullptr;
  CMailBasicMainPrefab* mail_frame = nullptr;
  std::unique_ptr<CMailNormalBgPrefab> mail_info_frame;
  std::unique_ptr<CMailPersonPrefab> person_view;  // the Person tab's conversation
  CMailBatchProcessPrefab* ui_mail_batch = nullptr;
  int tab_sel = 1;
  int cur_type = static_cast<int>(EMailType::Person);

 protected:
  SCREEN_SHOW_HIDE
  CPrefabGui* VirtualFindPrefab(std::string_view name) override;

 private:
  // returning: the list keeps its rows' order and selection from before the window was covered.
  void OpenCurType(bool returning = false);
  void CloseCurType();
  void ProcessCorner();
  void OnTab(int tab);
  void OnMailSelected(int bucket, const std::string& mail_id, const std::string& role_id);
  void RebuildList();
  void DropView();

  bool opening_ = false;  // shown by its open event, not restored
};

SCREEN_MODULE(ui_mail_main)

}  // namespace game
