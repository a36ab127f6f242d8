// A piece of a screen: one layout loaded into the screen's scene, or one row of a scroll list.
// Its controls declared once (PREFAB_CONTROLS below) and typed controls by numeric id, child rows
// of each scroll list in item order, input binding with click sounds, dragging, showing and hiding
// with hooks that recurse into the rows, curve animation sets, UI dramas, and the tutorial's
// hidden controls.
#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/gui/gui.h"
#include "game/login_res/common/base_class.h"
#include "game/login_res/common/value.h"
#include "game/script/game_enum.h"

namespace game {

// The kind a declared control must have: one of the layout's kinds, AnyButton (a button or an ex
// button), Any (any kind) or Maybe (any kind, and the control may be missing: the field stays null).
namespace ctl {
struct Kind {
  enum class Rule { Exact, AnyButton, Any, Maybe };
  Rule rule = Rule::Exact;
  engine::ControlKind kind = engine::ControlKind::Unknown;
};
inline constexpr Kind Label{Kind::Rule::Exact, engine::ControlKind::Label};
inline constexpr Kind ExLabel{Kind::Rule::Exact, engine::ControlKind::ExLabel};
inline constexpr Kind Edit{Kind::Rule::Exact, engine::ControlKind::Edit};
inline constexpr Kind RichLabel{Kind::Rule::Exact, engine::ControlKind::RichLabel};
inline constexpr Kind RichEdit{Kind::Rule::Exact, engine::ControlKind::RichEdit};
inline constexpr Kind Button{Kind::Rule::Exact, engine::ControlKind::Button};
inline constexpr Kind ExButton{Kind::Rule::Exact, engine::ControlKind::ExButton};
inline constexpr Kind Image{Kind::Rule::Exact, engine::ControlKind::Image};
inline constexpr Kind Progress{Kind::Rule::Exact, engine::ControlKind::Progress};
inline constexpr Kind ProgressCircle{Kind::Rule::Exact, engine::ControlKind::ProgressCircle};
inline constexpr Kind ScrollList{Kind::Rule::Exact, engine::ControlKind::ScrollList};
inline constexpr Kind Particle{Kind::Rule::Exact, engine::ControlKind::Particle};
inline constexpr Kind AnyButton{Kind::Rule::AnyButton};
inline constexpr Kind Any{Kind::Rule::Any};
inline constexpr Kind Maybe{Kind::Rule::Maybe};
}  // namespace ctl

class CPrefabGui : public engine::ContainerBinding {
 public:
  // The drag state of one draggable button.
  struct DragContext {
    int range_ctrl_id = 0;
    double progress_x = 0, progress_y = 0;
    double down_offset_x = 0, down_offset_y = 0;
  };
  // Curve animations played together; addressed by 1-based number.
  struct CurveSetEntry {
    engine::Control* ctrl = nullptr;
    int idx = -1;
  };
  struct CurveSet {
    bool loop = false;
    bool no_reset = false;
    double duration = 0;
    std::vector<CurveSetEntry> set;
  };

  // Callbacks; the piece they belong to has bound them (they never run after it is gone).
  using InputFn = std::function<void(const engine::ControlInput&)>;
  using MouseFn = std::function<void(engine::Control&, const engine::ControlInput&)>;
  using LinkFn = std::function<void(const engine::LinkInput&)>;
  using CurveFn = std::function<void(int index)>;
  using DramaEndFn = std::function<void()>;

  static constexpr const char* kPushDownCurve = "/curve_anim/button_push_down.ca";
  static constexpr const char* kPushUpCurve = "/curve_anim/button_push_up.ca";

  // type_name is the class's type name, the piece's first name.
  explicit CPrefabGui(std::string_view type_name);
  ~CPrefabGui() override;
  CPrefabGui(const CPrefabGui&) = delete;
  CPrefabGui& operator=(const CPrefabGui&) = delete;

  engine::Layout* gui = nullptr;                // its own layout; none for a row
  engine::ControlContainer* ctrl_list = nullptr;  // its layout, or a row's list item
  CComplexTable<int, CPrefabGui> inside_prefab;   // list control id -> rows in item order
  std::string prefab_name;
  std::map<int, DragContext> table_drag_ctrl_context;
  std::optional<std::map<int, std::map<int, CurveFn>>> curve_callback_list;
  std::optional<std::vector<CurveSet>> arr_curve_set;
  std::optional<std::vector<int>> arr_guide_hide_ctrl_id;

  const std::string& TypeName() const { return type_name_; }
  // Expires when the piece is destroyed.
  std::weak_ptr<const int> Alive() const { return alive_; }

  // Binding and naming.
  void Load(engine::Scene* scene, std::string_view path, std::optional<std::string> name = std::nullopt);
  void LoadSpriteGui(engine::Layout* layout);
  void From(engine::Layout* layout, engine::ControlContainer* container);
  const std::string& GetName() const { return prefab_name; }
  void SetName(std::string name) { prefab_name = std::move(name); }
  uint64_t GetHandle() const { return ctrl_list ? ctrl_list->handle() : 0; }
  engine::Layout* SpriteGui() const { return gui; }
  std::pair<double, double> GetSize() const;
  void SetSize(double w, double h);
  std::pair<double, double> GetPosition() const;
  void SetPosition(double x, double y);

  // Controls by id; GetControl and the typed getters fail the debug assertion for a missing
  // control, and a typed getter gives null for a control of another kind.
  engine::Control* GetControl(int id);
  engine::Control* GetControlSafe(int id);
  bool HasControl(int id) { return GetControlSafe(id) != nullptr; }
  std::size_t GetControlSize() const { return ctrl_list ? ctrl_list->ControlCount() : 0; }
  engine::Control* GetControlByIndex(std::size_t index) { return ctrl_list ? ctrl_list->ControlAt(index) : nullptr; }
  engine::Control* GetLabel(int id) { return Typed(id, engine::ControlKind::Label); }
  engine::Control* GetExLabel(int id) { return Typed(id, engine::ControlKind::ExLabel); }
  engine::Control* GetEditLabel(int id) { return Typed(id, engine::ControlKind::Edit); }
  engine::Control* GetRichLabel(int id) { return Typed(id, engine::ControlKind::RichLabel); }
  engine::Control* GetEditRichLabel(int id) { return Typed(id, engine::ControlKind::RichEdit); }
  engine::Control* GetButton(int id) { return Typed(id, engine::ControlKind::Button); }
  engine::Control* GetValidButton(int id);
  engine::Control* GetImage(int id) { return Typed(id, engine::ControlKind::Image); }
  engine::Control* GetProgressBar(int id) { return Typed(id, engine::ControlKind::Progress); }
  engine::Control* GetProgressCircle(int id) { return Typed(id, engine::ControlKind::ProgressCircle); }
  engine::Control* GetScrollList(int id) { return Typed(id, engine::ControlKind::ScrollList); }
  engine::Control* GetParticle(int id) { return Typed(id, engine::ControlKind::Particle); }

  // Input binding.
  void SetButton(engine::Control* button, InputFn fn, std::optional<EBtnSoundType> sound = std::nullopt,
                 std::vector<int> union_ids = {});
  void SetButtonSound(engine::Control* button, EBtnSoundType sound);
  void Mouse(engine::Control* control, MouseFn fn, std::optional<EBtnSoundType> sound = std::nullopt,
             std::vector<int> union_ids = {});
  void UnionButton(engine::Control* control, const engine::ControlInput& input, const std::vector<int>& union_ids);
  void HyperLink(engine::Control* rich_label, LinkFn fn);
  void SetEditTextChangedCallBack(engine::Control* edit, InputFn fn);
  // The start (EditBegin) and the end (EditEnd) of editing an edit, on release.
  void SetEditingCallBack(engine::Control* edit, InputFn fn);
  void SetCurveAnimCallback(engine::Control* control, int index, CurveFn fn);

  // Scroll lists: rows are pieces of class T made with args; index is 0-based.
  template <class T, class... A>
  T* AddScrollListNode(engine::Control* list, int template_number, A&&... args) {
    return InsertScrollListNode<T>(list, GetScrollListItemCount(list), template_number, std::forward<A>(args)...);
  }
  template <class T, class... A>
  T* InsertScrollListNode(engine::Control* list, int index, int template_number, A&&... args) {
    static_assert(std::is_base_of_v<CPrefabGui, T>, "a row is a piece");
    return static_cast<T*>(InsertRow(list, index, template_number, std::make_unique<T>(std::forward<A>(args)...)));
  }
  int GetScrollListItemCount(engine::Control* list);
  CPrefabGui* GetScrollListItem(engine::Control* list, int index);
  int GetScrollListItemIndex(engine::Control* list, const CPrefabGui* row);
  void RemoveScrollListNode(engine::Control* list, int index);
  void ClearScrollList(engine::Control* list);
  // order: 0-based old indexes, a permutation of the rows (assertion).
  void RearrangeScrollListNode(engine::Control* list, const std::vector<int>& order);
  // Asks every row (of class T, with that name when given) and answers whether any changed.
  template <class T = CPrefabGui>
  bool RefreshScrollList(engine::Control* list, std::optional<std::string_view> name = std::nullopt,
                         std::span<const Value> args = {}) {
    return RefreshRows(list, name, args, [](CPrefabGui* row) { return dynamic_cast<T*>(row) != nullptr; });
  }
  const std::vector<std::unique_ptr<CPrefabGui>>* Rows(int list_id) const;

  // Dragging a button inside a range control.
  void DragCtrl(int button_id, int range_ctrl_id);
  void SetDragCtrlProgress(int button_id, std::optional<double> x, std::optional<double> y);

  // Showing and hiding; front defaults to the show flag.
  void Visible(bool show, std::optional<bool> front = std::nullopt, bool fade = false, double fade_arg1 = 0,
               double fade_arg2 = 0, bool back = false);
  bool GetVisible() const;

  // Curve-animation sets: kind 1 fade-in, 2 fade-out, other plain. Number 0: no set made.
  int AddCurveAnimeCtrlSet(const std::vector<int>& ids, std::string_view curve_file, bool loop = false,
                           bool no_reset = false, int kind = 0, double extra_time = 0);
  double PlayCurveAnimeCtrlSet(int number);

  // UI dramas; each gives the drama's id.
  int PlayUIDrama(const std::vector<engine::DramaNode>& nodes, DramaEndFn fn = {});
  void FastRunFinishDrama(int drama_id);
  int ControlMove(engine::Control* control, double x0, double y0, double x1, double y1, double duration,
                  DramaEndFn fn = {}, double delay = 0);
  int FlyControls(double dx, double dy, double duration, DramaEndFn fn, const std::vector<int>& ids);
  engine::DramaNode GetFlyControlDramaItem(double dx, double dy, double duration, const std::vector<int>& ids) const;

  // The first row at any depth named so, or null.
  CPrefabGui* FindPrefab(std::string_view name);
  // The field a declared control is bound to: "btn_close", or "btn_face[2]" for the third of an
  // array; none for a control without a field.
  std::optional<std::string> DeclaredName(int id) const;
  // The control bound to the field named so (in the same form); null when there is none.
  engine::Control* DeclaredControl(std::string_view name);

  // The tutorial hands the controls that stay hidden here.
  void GuideHideControll(std::optional<std::vector<int>> ids) { VirtualGuideHideControll(std::move(ids)); }

  // One class's declared controls (made by PREFAB_CONTROLS): bound when the piece is bound to its
  // layout or row, and at once when it already is (a base class loaded the layout).
  class ControlDeclaration {
   public:
    template <class Self, class Bind>
    ControlDeclaration(Self* self, Bind) : self_(self), bind_(&BindAll<Self, Bind>) {
      static_cast<CPrefabGui*>(self)->Declare(this);
    }
    ControlDeclaration(const ControlDeclaration&) = delete;
    ControlDeclaration& operator=(const ControlDeclaration&) = delete;

   private:
    friend class CPrefabGui;
    template <class Self, class Bind>
    static void BindAll(void* self) {
      Bind{}(*static_cast<Self*>(self));
    }
    void* self_;
    void (*bind_)(void* self);
    ControlDeclaration* next_ = nullptr;
  };

 protected:
  // Binds one declared control: the control of that id in the bound layout or row, which must be
  // there and of that kind (the assertion names the piece, the id, the field and the layout).
  // index is the control's place in an array field, -1 for a single one.
  void BindControl(engine::Control*& field, ctl::Kind kind, int id, std::string_view field_name, int index = -1);
  virtual bool VirtualRefreshScrollItem(std::span<const Value> args);
  virtual void VirtualDrageCtrlProgress(int button_id, double progress_x, double progress_y);
  virtual void VirtualShowed() {}
  virtual void VirtualHided() {}
  virtual void VirtualGuideHideControll(std::optional<std::vector<int>> ids);
  // The row was just bound to its list item (the constructor had the insert's arguments).
  virtual void VirtualScrollListInitFinish() {}

 private:
  engine::Control* Typed(int id, engine::ControlKind kind);
  engine::ControlContainer* Container() const { return gui ? gui : ctrl_list; }
  void Declare(ControlDeclaration* declaration);
  void BindDeclared();
  // The layout file a control lookup goes to, for assertions: a row names its list's layout.
  std::string WhereBound() const;
  engine::ScrollList& ListOf(engine::Control* list);
  CPrefabGui* InsertRow(engine::Control* list, int index, int template_number, std::unique_ptr<CPrefabGui> row);
  bool RefreshRows(engine::Control* list, std::optional<std::string_view> name, std::span<const Value> args,
                   const std::function<bool(CPrefabGui*)>& of_class);
  void OnDragMouse(int button_id, const engine::ControlInput& input);
  void PlaceDragged(int button_id, double x, double y);
  void NotifyShowed();
  void NotifyHided();
  // Every row of every list, in list order then item order, as they are now.
  std::vector<CPrefabGui*> ChildSnapshot() const;
  bool IsChild(const CPrefabGui* row) const;
  // A callback that runs only while this piece lives.
  template <class F>
  auto Guarded(F fn) {
    return [alive = Alive(), fn = std::move(fn)](auto&&... args) {
      if (!alive.expired()) fn(std::forward<decltype(args)>(args)...);
    };
  }

  // A declared control's field; the name is the declaration's literal.
  struct DeclaredField {
    int id = 0;
    std::string_view field;
    int index = -1;
  };

  // The layout Load put into a scene, found again by the scene's name, its own name and its handle.
  struct LoadedLayout {
    std::string scene;
    std::string name;
    uint64_t handle = 0;
  };

  std::string type_name_;
  std::shared_ptr<const int> alive_ = std::make_shared<const int>(0);
  std::optional<LoadedLayout> loaded_;
  ControlDeclaration* declarations_ = nullptr;
  std::vector<DeclaredField> declared_;  // in the order bound: base classes first
};

// A piece's controls, declared once in a list named after the class (one macro, its lines joined
// by backslashes), before the class:
//
//   #define PREFAB_CONTROLS_CBuffTipPrefab(ONE, ARRAY)
//     ONE(btn_close, Button, 1)
//     ONE(lb_title, Label, 2)
//     ARRAY(btn_face, Button, 11, 4)
//
// and PREFAB_CONTROLS(PREFAB_CONTROLS_CBuffTipPrefab) in the class. ONE(field, Kind, id) makes
// `engine::Control* field`; ARRAY(field, Kind, first, count) makes `std::array<engine::Control*,
// count> field` for the ids first to first + count - 1, and ARRAY(field, Kind, first, count,
// stride) for the ids first, first + stride, ... (one control of each of count repeated groups,
// such as the fourth control of every node of a map). Kind is one of ctl::. Every field is bound
// whenever the piece is bound to its layout (Load) or its row (From, or a row's insertion).
//
// A piece whose controls are all its layout's named controls takes the list the build makes of
// the layout (tools/layout_controls), named after the layout file:
//
//   #include "layouts/reward_item.h"
//   #define PREFAB_CONTROLS_CRewardItemPrefab LAYOUT_reward_item
namespace ctl {
// The id step of an ARRAY declaration: 1 unless given.
constexpr int Stride(int stride = 1) { return stride; }
}  // namespace ctl
#define PREFAB_CONTROL_FIELD_(field, kind, id) ::engine::Control* field = nullptr;
#define PREFAB_CONTROL_ARRAY_FIELD_(field, kind, first, count, ...) ::std::array<::engine::Control*, count> field{};
#define PREFAB_CONTROL_BIND_(field, kind, id) self.BindControl(self.field, ::game::ctl::kind, id, #field);
#define PREFAB_CONTROL_ARRAY_BIND_(field, kind, first, count, ...)                                     \
  for (int i_ = 0; i_ < static_cast<int>(count); ++i_)                                                \
    self.BindControl(self.field[static_cast<std::size_t>(i_)], ::game::ctl::kind,                     \
                     (first) + i_ * ::game::ctl::Stride(__VA_ARGS__), #field, i_);
#define PREFAB_CONTROLS(LIST)                                  \
  LIST(PREFAB_CONTROL_FIELD_, PREFAB_CONTROL_ARRAY_FIELD_)     \
  ::game::CPrefabGui::ControlDeclaration prefab_controls_{     \
      this, [](auto& self) { LIST(PREFAB_CONTROL_BIND_, PREFAB_CONTROL_ARRAY_BIND_) }};

// A class declared by its name, first in its body (the declaration opens its public part):
//   PREFAB_TYPE(Class)    kTypeName, the class's name;
//   PREFAB_PIECE(Class)   that and the controls of its list PREFAB_CONTROLS_Class;
//   PREFAB_SCREEN(Class)  a screen's type name and its constructor from the name the registry
//                         gives it (Class(std::string name));
//   PREFAB_SCENE_PIECE(Class, "/gui/x.gui")  PREFAB_PIECE of a piece loaded from its own layout
//                         into the scene it is made in, and that constructor
//                         (Class(engine::Scene* scene)).
//   PREFAB_ROW(Class)     PREFAB_PIECE of a list row and its protected hook
//                         VirtualScrollListInitFinish, where the row fills itself once its list
//                         has made it.
// A piece loaded from its own layout names it after the class: PREFAB_PIECE(Class, "/gui/x.gui")
// (or PREFAB_TYPE) makes kLayout too. A hand-written kTypeName is only for a type name that is
// not its class's name.
#define PREFAB_TYPE(Class, ...) \
 public:                        \
  static constexpr const char* kTypeName = #Class; __VA_OPT__(static constexpr const char* kLayout = __VA_ARGS__;)
#define PREFAB_PIECE(Class, ...) PREFAB_TYPE(Class __VA_OPT__(, ) __VA_ARGS__) PREFAB_CONTROLS(PREFAB_CONTROLS_##Class)
#define PREFAB_SCREEN(Class) \
  PREFAB_TYPE(Class)         \
  explicit Class(std::string name);
#define PREFAB_SCENE_PIECE(Class, layout) \
  PREFAB_PIECE(Class, layout)             \
  explicit Class(engine::Scene* scene);
#define PREFAB_ROW(Class, ...)                   \
 protected:                                      \
  void VirtualScrollListInitFinish() override;   \
  PREFAB_PIECE(Class __VA_OPT__(, ) __VA_ARGS__)
// A screen module's set-up pair: SCREEN_MODULE(ui_x) in its header declares ui_x::Init, the
// module's load; SCREEN_MODULE_SETUP(ui_x, CScreenA, CScreenB) in its source defines it as the
// registration of those screens, in that order (g_fnCheckCallUI of uimanage.h).
#define SCREEN_MODULE(module) \
  namespace module {          \
  void Init();                \
  }
#define SCREEN_MODULE_SETUP(module, ...)                                 \
  namespace module {                                                     \
  void Init() { ::game::g_fnRegisterScreens<__VA_ARGS__>(); }             \
  }

}  // namespace game
