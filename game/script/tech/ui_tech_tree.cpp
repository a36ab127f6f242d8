/*
 * The tree of one category is drawn as a horizontal list in which columns of technology tiles
 * alternate with strips of connecting lines. An open event or a technology update puts category,
 * technology and locate flag into the screen's context, and Redraw reads them back and passes them
 * down to the content. The content redraws its rows in place while the category stays the same and
 * rebuilds them when it changes. It also works out the scroll offset for a technology to be
 * located. Tiles and lines share a grid of twelfths of the row's height, so both must place a
 * technology by the same GetX value.
 */
#include "game/script/tech/ui_tech_tree.h"

#include <algorithm>

#include "game/launch_res/common/engine_access.h"
#include "game/launch_res/string_format.h"
#include "game/login_res/common/script_common_function.h"
#include "game/login_res/common/uimanage.h"
#include "game/script/game_client_access.h"
#include "game/script/game_event.h"
#include "game/script/utils/utils_gui.h"

namespace game {

namespace {

// The shift from a tile's position to the position of the effect laid over it.
constexpr double kEffectDx = 74;
constexpr double kEffectDy = -7;
constexpr GuiColor kAvailableColor = {0.063, 0.251, 0.290, 1};
constexpr GuiColor kLockedColor = {0.141, 0.145, 0.153, 1};
constexpr const char* kLitLine = "/image/gui_2/kjs_xian01.png";
constexpr const char* kUnlitLine = "/image/gui_2/kjs_xian03.png";
constexpr const char* kLitVertical = "/image/gui_2/kjs_xian02.png";
constexpr const char* kUnlitVertical = "/image/gui_2/kjs_xian04.png";

bool Stands(const std::vector<TechPtr>& items, int32_t id) {
  return std::any_of(items.begin(), items.end(), [id](const TechPtr& t) { return t->GetId() == id; });
}

}  // namespace

// The column's technologies are fetched once here. Without a category the list stays empty and
// every slot is hidden at the refresh.
CTechTreeItemPrefab::CTechTreeItemPrefab(CategoryPtr shown, int tree_level, std::optional<int32_t> target,
                                         bool highlight)
    : CPrefabGui(kTypeName), category(std::move(shown)), level(tree_level), tech_id(target), locate(highlight) {
  if (category) items = category->GetTreeLevelItems(level);
}

void CTechTreeItemPrefab::VirtualScrollListInitFinish() {
  // The heights of the first slot are saved before any drawing, because DrawTile overwrites them.
  // Were the shift added to the current height, each redraw would push the tiles further down.
  for (int part = Frame; part <= FgIcon; ++part) first_y_[part] = Slot(1, static_cast<Part>(part))->y;
  for (int k = 1; k <= kSlots; ++k) {
    std::vector<int> parts;
    for (Part part : {Frame, BgIcon, Name, Level, Badge, FgIcon}) parts.push_back(Slot(k, part)->id);
    SetButton(Slot(k, Tile), [this, k](const engine::ControlInput&) {
      // Slots count from 1 and items from 0. The check keeps a slot with no technology behind it
      // from reading past the end.
      if (k <= static_cast<int>(items.size())) Raise(EVTID::TECH_UPGRADE_OPEN, items[k - 1]->GetId());
    }, EBtnSoundType::Normal, std::move(parts));
  }
  CTechTreeItemPrefab_Refresh(tech_id, locate);
}

void CTechTreeItemPrefab::CTechTreeItemPrefab_Refresh(std::optional<int32_t> target, bool highlight) {
  tech_id = target;
  locate = highlight;
  // The column has one effect of each kind for all its tiles. Both are hidden first, and DrawTile
  // then shows them at the tile that needs them, so none lingers at an old place.
  par_research->visible = false;
  par_target->visible = false;
  for (int k = 1; k <= kSlots; ++k) {
    const bool used = k <= static_cast<int>(items.size());
    for (int part = Frame; part <= FgIcon; ++part) Slot(k, static_cast<Part>(part))->visible = used;
    if (used) DrawTile(k, *items[k - 1]);
  }
}

void CTechTreeItemPrefab::DrawTile(int k, const CTechItem& tech) {
  const double half_step = GetSize().second / 12;
  // GetX counts from 1, so 1 leaves the tile at the saved height. With a row height of 600 a half
  // step is 50, and a technology at 3 moves down by 2 * 50 = 100.
  for (int part = Frame; part <= FgIcon; ++part)
    Slot(k, static_cast<Part>(part))->y = first_y_[part] + (tech.GetX() - 1) * half_step;
  // A technology with a level stays lit even when it cannot be raised now, for instance at its
  // maximum.
  const bool available = tech.CanUpgrade() || tech.GetLevel() > 0;
  const auto [bg, fg] = tech.GetBgAndFgIcon();
  Slot(k, BgIcon)->image = bg;
  Slot(k, FgIcon)->image = fg;
  // The refresh has just shown every part of a used slot, so an empty foreground picture has to be
  // hidden again here.
  Slot(k, FgIcon)->visible = !fg.empty();
  for (Part part : {Frame, BgIcon, FgIcon}) Slot(k, part)->grey = !available;
  engine::Control* tile = Slot(k, Tile);
  g_fnUtilsGuiSetButtonImage(tile, available ? "/image/gui_2/kjs_kuang_01.png" : "/image/gui_2/kjs_kuang_02.png");
  Slot(k, Name)->text = tech.GetName();
  Slot(k, Level)->text =
      std::to_string(tech.GetLevel()) + g_fnStringFormat("lang_common_slash") + std::to_string(tech.GetMaxLevel());
  for (Part part : {Name, Level})
    g_fnUtilsGuiSetBackgroundColor(Slot(k, part), available ? kAvailableColor : kLockedColor);
  auto place = [&](engine::Control* effect) {
    effect->x = tile->x + kEffectDx;
    effect->y = tile->y + kEffectDy;
    effect->visible = true;
    effect->fired = true;
  };
  if (locate && tech_id == tech.GetId()) place(par_target);
  engine::Control* badge = Slot(k, Badge);
  // The order matters: a running research shows its mark whatever else holds. The upgrade arrow
  // appears only while no research runs at all, and the lock only on a technology that has no
  // level yet.
  if (tech.IsUpgrading()) {
    badge->image = "/image/gui_2/kjs_yanjiu_01.png";
    badge->visible = true;
    place(par_research);
  } else if (tech.CanUpgrade()) {
    badge->image = "/image/gui_2/kjs_shengji.png";
    badge->visible = game_client::Research().GetUpgradingItemList().empty();
  } else {
    badge->image = "/image/gui_2/kjs_suo.png";
    badge->visible = !available;
  }
}

CTechTreeItemLinkPrefab::CTechTreeItemLinkPrefab(CategoryPtr shown, int left_level)
    : CPrefabGui(kTypeName), category(std::move(shown)), level(left_level) {}

void CTechTreeItemLinkPrefab::VirtualScrollListInitFinish() { Draw(); }

void CTechTreeItemLinkPrefab::CTechTreeItemLinkPrefab_Refresh(std::optional<int32_t> tech) {
  // The strip draws just the technologies of the columns on its two sides, so a change elsewhere
  // cannot alter it. With no technology named it is redrawn in any case.
  if (tech && category && !Stands(category->GetTreeLevelItems(level), *tech) &&
      !Stands(category->GetTreeLevelItems(level + 1), *tech))
    return;
  Draw();
}

void CTechTreeItemLinkPrefab::Draw() {
  if (!category) return;
  const std::pair<double, double> size = GetSize();
  const double width = size.first, height = size.second;
  const double half_step = height / 12;
  const std::vector<TechPtr> left = category->GetTreeLevelItems(level);
  const std::vector<TechPtr> right = category->GetTreeLevelItems(level + 1);
  // Draws one horizontal half of a connection, centred on the technology's height by taking off
  // half the line's thickness. The technology may be null when the line is not shown, since the
  // function returns before using it.
  auto stub = [&](engine::Control* line, const TechPtr& tech, bool shown, double x) {
    line->visible = shown;
    if (!shown) return;
    line->x = x;
    line->width = width / 2;
    line->y = tech->GetX() * half_step - line->height / 2;
    line->image = tech->IsUnlocked() ? kLitLine : kUnlitLine;
  };
  for (std::size_t k = 0; k < img_left.size(); ++k) {
    const bool has_left = k < left.size();
    // A left half is drawn only where something follows the technology, while on the right each
    // technology of the column gets one. The halves meet in the middle of the strip, where the
    // vertical pieces stand.
    stub(img_left[k], has_left ? left[k] : nullptr, has_left && left[k]->HasNextItem(), 0);
    const bool has_right = k < right.size();
    stub(img_right[k], has_right ? right[k] : nullptr, has_right, width / 2);
  }
  // Twelve pieces are stacked down the middle, each a half step high. All are hidden first because
  // the loop below only ever shows them, and a redraw would otherwise keep old ones.
  for (int j = 1; j <= 12; ++j) {
    engine::Control* segment = img_vertical[static_cast<std::size_t>(j - 1)];
    segment->visible = false;
    segment->x = width / 2 - segment->width / 2;
    segment->y = (j - 1) * half_step;
    segment->height = half_step;
  }
  for (const TechPtr& next : right)
    for (const TechPtr& pre : next->GetPreconditions()) {
      // At equal heights the two horizontal halves already meet, so no vertical piece is needed.
      if (!pre || pre->GetX() == next->GetX()) continue;
      // Piece j spans the half steps from j - 1 to j. A link between heights 3 and 7 therefore
      // uses pieces 4 to 7, which reach exactly from 3 to 7; the bounds keep j within the twelve
      // pieces.
      const int from = std::min(pre->GetX(), next->GetX()) + 1;
      const int to = std::min(std::max(pre->GetX(), next->GetX()), 12);
      for (int j = std::max(from, 1); j <= to; ++j) {
        engine::Control* segment = img_vertical[static_cast<std::size_t>(j - 1)];
        segment->visible = true;
        segment->image = next->IsUnlocked() ? kLitVertical : kUnlitVertical;
      }
    }
}

// The numbers 0 and 1 are the templates the refresh names when it adds columns and strips, so both
// places must change together.
void CTechTreeContentPrefab::VirtualScrollListInitFinish() {
  scl_content->list()->SetTemplate(0, kColumnLayout);
  scl_content->list()->SetTemplate(1, kLinkLayout);
}

std::optional<double> CTechTreeContentPrefab::CTechTreeContentPrefab_Refresh(int32_t category_id,
                                                                            std::optional<int32_t> tech_id, bool locate) {
  const CategoryPtr named = game_client::Research().GetCategory(category_id);
  // An unknown category keeps the tree already on show and refreshes it. With none on show yet,
  // the other branch gives up without an offset.
  if (category && (named == category || !named)) {
    for (int i = 0; i < GetScrollListItemCount(scl_content); ++i) {
      CPrefabGui* row = GetScrollListItem(scl_content, i);
      if (auto* column = dynamic_cast<CTechTreeItemPrefab*>(row))
        column->CTechTreeItemPrefab_Refresh(tech_id, locate);
      else if (auto* link = dynamic_cast<CTechTreeItemLinkPrefab*>(row))
        link->CTechTreeItemLinkPrefab_Refresh(tech_id);
    }
  } else {
    if (named) category = named;
    if (!category) return std::nullopt;
    ClearScrollList(scl_content);
    double full = 0;
    const int levels = category->GetTreeLevelCount();
    for (int level = 1; level <= levels; ++level) {
      full += AddScrollListNode<CTechTreeItemPrefab>(scl_content, 0, category, level, tech_id, locate)->GetSize().first;
      // The last column has no strip after it, so three levels make three columns and two strips.
      // The widths are added up as the rows are made, and the sum sizes both the list and its
      // background.
      if (level < levels) full += AddScrollListNode<CTechTreeItemLinkPrefab>(scl_content, 1, category, level)->GetSize().first;
    }
    img_bg->width = full;
    scl_content->width = full;
  }
  if (!locate || !tech_id) return std::nullopt;
  const TechPtr tech = game_client::Research().GetItem(*tech_id);
  // A technology of another category has no column here, so the scroll position is left as it is.
  if (!tech || tech->GetCategoryId() != category->GetID()) return std::nullopt;
  const int i = tech->GetY();
  const int levels = category->GetTreeLevelCount();
  // The first column needs no scrolling, and leaving here also keeps the strip index below from
  // becoming -1.
  if (i <= 1) return 0.0;
  const int column_index = 2 * (i - 1);  // rows alternate column, strip
  const double c = column_index < GetScrollListItemCount(scl_content)
                       ? GetScrollListItem(scl_content, column_index)->GetSize().first : 0;
  const double s = GetScrollListItem(scl_content, column_index - 1)->GetSize().first;
  const double at = (i - 1) * c + (i - 1) * s;
  // The offset stops one column early so that the column before stays in view, except at the last
  // level. With columns of 200 and strips of 50, level 3 of 5 starts at 2 * 200 + 2 * 50 = 500 and
  // gives 250; level 3 of 3 gives 500.
  return i < levels ? at - (c + s) : at;
}

CTechTreePrefab::CTechTreePrefab(engine::Scene* scene) : CPrefabGui(kTypeName) {
  Load(scene, kLayout);
  // The template has to be set before the node that uses it is added. This one content piece is
  // kept for good, and through it the category last shown is remembered.
  scl_tree->list()->SetTemplate(0, kContentLayout);
  content = AddScrollListNode<CTechTreeContentPrefab>(scl_tree, 0);
}

void CTechTreePrefab::CTechTreePrefab_Refresh(int32_t category_id, std::optional<int32_t> tech_id, bool locate) {
  // No value means that the list stays where the player scrolled it.
  if (const std::optional<double> at = content->CTechTreeContentPrefab_Refresh(category_id, tech_id, locate))
    scl_tree->list()->offset = *at;
}

CTechTreeUI::CTechTreeUI(std::string name)
    : CBuildingFramedScreen(std::move(name), [] { CUIManage::Singleton().Return(); }) {
  ui_main = CreatePrefab<CTechTreePrefab>(gui_scene);
  AddFramed(ui_main);
  SetEventCallback(EVTID::TECH_TREE_OPEN, [this](const engine::EventArgs& args) {
    // Text 1 names the technology, and anything but a whole number counts as none; the locate flag
    // is set only by the text "1".
    const std::optional<int64_t> id = WholeNumber(args.Text(1));
    CTechTreeUI_Open(args.i, id ? std::optional<int32_t>(static_cast<int32_t>(*id)) : std::nullopt, args.Text(2) == "1");
  });
  SetEventCallback(EVTID::TECH_TREE_CLOSE, [this](const engine::EventArgs&) { Close(); }, false);
  SetEventCallback(EVTID::TECH_ITEM_UPDATE, [this](const engine::EventArgs& args) {
    const TechPtr tech = game_client::Research().GetItem(args.i);
    if (!tech) return;
    // The context is replaced before the redraw because Redraw reads nothing else. Locate is
    // false, so an update neither scrolls the tree nor shows the target effect.
    table_context = UIContext::Make({{"category_id", tech->GetCategoryId()}, {"tech_id", tech->GetId()}, {"locate", false}});
    Redraw();
  }, false);
}

void CTechTreeUI::CTechTreeUI_Open(int32_t category_id, std::optional<int32_t> tech_id, bool locate) {
  Init(UIContext::Make({{"category_id", category_id},
                        {"tech_id", tech_id ? Value(*tech_id) : Value()},
                        {"locate", locate}}));
}

std::string CTechTreeUI::Title() const { return g_fnStringFormat("tech_research"); }

void CTechTreeUI::Redraw() {
  const UIContext& context = *table_context;
  const std::optional<int64_t> tech = context.Get("tech_id").AsInt();
  ui_main->CTechTreePrefab_Refresh(static_cast<int32_t>(context.Get("category_id").AsInt().value_or(0)),
                                   tech ? std::optional<int32_t>(static_cast<int32_t>(*tech)) : std::nullopt,
                                   context.Get("locate").AsBool().value_or(false));
}

SCREEN_MODULE_SETUP(ui_tech_tree, CTechTreeUI)

}  // namespace game
