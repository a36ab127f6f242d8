// The action rows of the tile popups and the march popup: each button fixes its caption, its
// look, the checks a touch makes and the screen, request or event that follows.
#pragma once
#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "game/script/alliance/alliance_war_mgr.h"
#include "game/script/army/army_info_mgr.h"
#include "game/script/sandtable/sandtable_popup.h"
#include "layouts/sandtable_tip_03.h"

namespace game {

#define PREFAB_CONTROLS_CPopupItemBtn LAYOUT_sandtable_tip_03
// A popup row holding one button. Derived classes hand the caption key, and a target grid if
// distance matters, to the constructor, and put their action in VirtualOnBtnClicked, which the
// base connects to the touch.
class CPopupItemBtn : public CPopupItem {
 public:
  // A button with a target grid tests the march range once, here.
  CPopupItemBtn(std::string_view type_name, std::string caption, std::optional<std::pair<int, int>> target = std::nullopt);
  PREFAB_CONTROLS(PREFAB_CONTROLS_CPopupItemBtn)
  std::string caption;
  // Fixed for the life of the row: if the player's reach changes while the popup is open, the
  // button keeps its first answer until the row is built again.
  bool in_range = true;

 protected:
  void VirtualGetWidgets() override {}
  void VirtualInitWidgets() override;
  // Every button overrides it; the base asserts.
  virtual void VirtualOnBtnClicked();
  // True after the "out_of_range" tooltip of a button whose target is out of range.
  bool RefusedOutOfRange() const;
};

// Has no target grid, so distance never blocks it; a touch switches the game state to the main
// base and closes the popups.
class CPopupItemBtnEnterBase final : public CPopupItemBtn {
  PREFAB_TYPE(CPopupItemBtnEnterBase)
  CPopupItemBtnEnterBase() : CPopupItemBtn(kTypeName, "enter") {}

 protected:
  void VirtualOnBtnClicked() override;
};

// Carries everything the spy screen is sent, because the row is the only source of those values
// when the touch comes.
class CPopupItemBtnScout final : public CPopupItemBtn {
  PREFAB_TYPE(CPopupItemBtnScout)
  CPopupItemBtnScout(int x, int y, std::string role_id, std::string alliance_id, std::string function_id,
                     EHexaObjectType kind)
      : CPopupItemBtn(kTypeName, "scout", std::pair{x, y}), x(x), y(y), role_id(std::move(role_id)),
        alliance_id(std::move(alliance_id)), function_id(std::move(function_id)), kind(kind) {}
  int x, y;
  // The novice check uses function_id, while all three ids are passed on in the event.
  std::string role_id, alliance_id, function_id;
  EHexaObjectType kind;

 protected:
  void VirtualOnBtnClicked() override;
};

// A touch opens the army screen on the panel for this target.
class CPopupItemBtnAttack final : public CPopupItemBtn {
  PREFAB_TYPE(CPopupItemBtnAttack)
  CPopupItemBtnAttack(int x, int y, std::string role_id, EHexaObjectType kind)
      : CPopupItemBtn(kTypeName, "attack", std::pair{x, y}), x(x), y(y), role_id(std::move(role_id)), kind(kind) {}
  int x, y;
  std::string role_id;
  // Must be a kind the army screen has a panel for (collection point, main base or nest); that
  // screen ignores an open event with another kind.
  EHexaObjectType kind;

 protected:
  void VirtualOnBtnClicked() override;
};

// Opens the transport screen for a role's base, once the grid is in range and a transport is free.
class CPopupItemBtnTransport final : public CPopupItemBtn {
  PREFAB_TYPE(CPopupItemBtnTransport)
  CPopupItemBtnTransport(std::string role_id, int x, int y)
      : CPopupItemBtn(kTypeName, "transport", std::pair{x, y}), role_id(std::move(role_id)), x(x), y(y) {}
  std::string role_id;
  int x, y;

 protected:
  void VirtualOnBtnClicked() override;
};

class CPopupItemBtnRally final : public CPopupItemBtn {
  PREFAB_TYPE(CPopupItemBtnRally)
  CPopupItemBtnRally(int x, int y, ERallyTargetType target, std::optional<std::string> role_id)
      : CPopupItemBtn(kTypeName, "rally_attack", std::pair{x, y}), x(x), y(y), target(target),
        role_id(std::move(role_id)) {}
  int x, y;
  ERallyTargetType target;
  // Empty for a target that belongs to no player; the novice check is then left out.
  std::optional<std::string> role_id;

 protected:
  void VirtualOnBtnClicked() override;
};

// Starts gathering at a resource point by opening the army screen; only the grid travels with the
// event.
class CPopupItemBtnCollect final : public CPopupItemBtn {
  PREFAB_TYPE(CPopupItemBtnCollect)
  CPopupItemBtnCollect(int x, int y) : CPopupItemBtn(kTypeName, "collect", std::pair{x, y}), x(x), y(y) {}
  int x, y;

 protected:
  void VirtualOnBtnClicked() override;
};

// Calls back the army at a collection point, named by the point's id and not by a march, and needs
// no range test.
class CPopupItemBtnRecall final : public CPopupItemBtn {
  PREFAB_TYPE(CPopupItemBtnRecall)
  explicit CPopupItemBtnRecall(uint64_t point_id) : CPopupItemBtn(kTypeName, "recall"), point_id(point_id) {}
  uint64_t point_id;

 protected:
  void VirtualOnBtnClicked() override;
};

// Shares the "recall" caption with the button above but acts on a march id, so the two are not
// interchangeable.
class CPopupItemBtnMarchRecall final : public CPopupItemBtn {
  PREFAB_TYPE(CPopupItemBtnMarchRecall)
  explicit CPopupItemBtnMarchRecall(std::string march_id)
      : CPopupItemBtn(kTypeName, "recall"), march_id(std::move(march_id)) {}
  std::string march_id;

 protected:
  void VirtualOnBtnClicked() override;
};

// The one button here that also changes the look, which it does after the base's own setup.
class CPopupItemBtnMarchAcc final : public CPopupItemBtn {
  PREFAB_TYPE(CPopupItemBtnMarchAcc)
  explicit CPopupItemBtnMarchAcc(std::string march_id)
      : CPopupItemBtn(kTypeName, "march_accelerate"), march_id(std::move(march_id)) {}
  std::string march_id;

 protected:
  void VirtualInitWidgets() override;
  void VirtualOnBtnClicked() override;
};

// Shows the heroes of an army in the detail screen.
class CPopupItemBtnArmy final : public CPopupItemBtn {
  PREFAB_TYPE(CPopupItemBtnArmy)
  explicit CPopupItemBtnArmy(std::map<int, CArmyHeroInfo> heroes)
      : CPopupItemBtn(kTypeName, "army_info"), heroes(std::move(heroes)) {}
  // The row owns its copy, so the detail screen can be filled from it at any touch while the row
  // lives, whatever happens to the source map.
  std::map<int, CArmyHeroInfo> heroes;

 protected:
  void VirtualOnBtnClicked() override;
};

// The grid is kept for the confirmation but not given to the base as a target, so march range does
// not limit a teleport; the delivery check made at the touch decides instead.
class CPopupItemBtnTeleport final : public CPopupItemBtn {
  PREFAB_TYPE(CPopupItemBtnTeleport)
  CPopupItemBtnTeleport(int x, int y) : CPopupItemBtn(kTypeName, "delivery"), x(x), y(y) {}
  int x, y;

 protected:
  void VirtualOnBtnClicked() override;
};

// Like the teleport button it keeps a grid without a range test; its conditions concern the
// player's armies, the shield and the fort cooldown, and are read at the touch.
class CPopupItemBtnOccupy final : public CPopupItemBtn {
  PREFAB_TYPE(CPopupItemBtnOccupy)
  CPopupItemBtnOccupy(int x, int y) : CPopupItemBtn(kTypeName, "Occupy"), x(x), y(y) {}
  int x, y;

 protected:
  void VirtualOnBtnClicked() override;
};

namespace sandtable_popup_btn {
// The module load: registers the buttons on the Btn template.
void Init();
}  // namespace sandtable_popup_btn

}  // namespace game
