// The world map: the Main game state. Each visit builds the map scene (terrain, camera, map,
// selection indicator, view-area overlay), asks the server for the content around the camera one
// block of grids at a time, keeps it as map objects under their uids, and every camera tick
// decides which objects show, paints relation colour blocks under them and lets go of what is no
// longer needed within a bounded cache. March routes of every player are kept by uid, indexed by
// the blocks their lines cross, shown up to a cap and moved on map time.
#pragma once
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "game/login_res/common/msgprotoclass/world_view.h"
#include "game/login_res/common/uimanage.h"
#include "game/script/common/game_state.h"
#include "game/script/input_click_judge.h"
#include "game/script/main_camera.h"
#include "game/script/object_base/action_object.h"
#include "game/script/scene/hexagon_map.h"
#include "game/script/scene/hexagon_map_content/hexa_color_block.h"
#include "game/script/scene/hexagon_map_content/hexa_content_info.h"
#include "game/script/scene/hexagon_map_content/hexa_march_route.h"
#include "game/script/scene/hexagon_map_content/hexa_object.h"
#include "game/script/scene/hexagon_map_content/hexa_static_content.h"
#include "game/script/scene/hexagon_map_custom_render.h"
#include "game/script/scene/scene.h"
#include "game/script/scene/terrain.h"

namespace game {

class CGameStateMain : public CGameState {
 public:
  static constexpr const char* kSceneConfig = "/new_scene_content/main_sandtable";
  static constexpr const char* kMapFile = "/hexagon_content/main_sandtable.hgd";
  static constexpr int kSelectionIndicatorArt = 8600;
  static constexpr int kSpotBufferCount = 400;
  static constexpr double kEnterMapInterval = 0.5;
  static constexpr double kLocationInfoInterval = 5;
  // The nest's uid. A decoration's uid is "d" followed by its content position (from 1), so it
  // never meets the nest's or a server spot's (decimal digits only), in events and GetSpot alike.
  static constexpr const char* kNestUid = "1";
  static std::string DecorationUid(int position) { return "d" + std::to_string(position); }

  using ObjectPtr = std::shared_ptr<CHexaObject>;

  CGameStateMain();
  ~CGameStateMain() override;

  bool VirtualIsLoadStateEnd() override { return loaded; }

  // Reads the static map content; a file that is missing or does not decode leaves none, with
  // one console line.
  void LoadSceneHexaContentData();
  // The content of the entries in file order, indexed by grid and by block.
  void SetSceneHexaContentData(std::vector<SHexaContentEntry> entries);
  // The static content recorded on the grid (the later entry of two); none without a row.
  const CHexaContentInfo* GetContentInGrid(int x, int y) const;
  // Moves the camera while the map is shown (eased when an ease is given, 0 included), else
  // enters the Main state centred on the grid.
  void MoveMainCamera(int x, int y, std::optional<double> ease = std::nullopt);
  void LockCameraInput();
  void UnlockCameraInput();
  // Whether the world point lies in the camera's view box, borders included; false without one.
  bool CheckInScreen(double x, double y) const;
  // The world distance from the camera to the point; 0 without a camera.
  double GetDistance(double x, double y) const;
  void PlayPar(const std::string& file, int x, int y);
  // The live forts, by uid as text.
  std::vector<ObjectPtr> GetSpectacleSpot() const;
  bool GridSeizable(int x, int y) const;
  // Map time: the server time at entry carried forward by the client clock; none outside a visit.
  std::optional<double> GetMapTime() const;

  ObjectPtr GetSpot(const std::string& uid) const;
  const std::vector<CHexaObject*>* GetObjectsInGrid(int x, int y) const;
  // The distinct objects on the grids of the rectangle, by uid.
  std::vector<CHexaObject*> GetObjectsInGridRange(int x1, int y1, int x2, int y2) const;
  // The objects in view by uid; empty while the state is not loaded.
  std::map<std::string, CHexaObject*> GetObjectInCamera();
  void UpdateNestInfo();
  void MoveSelectionIndicator(int x, int y);

  // What the map reads of the player's marches, a feature above it that hands this down at its
  // module load: the nest (its table id and grid; none without a record) and the check of the
  // gatherings on a spot that changed. None handed down is no nest and no check.
  struct SNest {
    int64_t tid = 0;
    int32_t grid_x = 0, grid_y = 0;
  };
  struct SMarches {
    std::optional<SNest> (*nest)() = nullptr;
    void (*spot_changed)(const std::string& uid) = nullptr;
  };
  static void SetMarches(SMarches marches);

  // Blocks of N x N grids, N the parameter HEXAGON_GRID_COUNT_PER_BLOCK_SIDE.
  static int BlockSide();
  static std::pair<int, int> BlockOf(int x, int y);
  static int64_t BlockKey(int bx, int by) { return int64_t{by} * 4096 + bx; }

  // Kept for the object's whole life.
  std::unique_ptr<CInputClickJudge> click_judge;
  std::optional<SSceneConfig> scene_normal_content_data;
  std::vector<SHexaContentEntry> scene_hexa_content_data;
  std::unordered_map<int64_t, int64_t> table_grid_content_resource_id;
  std::unordered_map<int64_t, std::vector<int>> table_hex_block_decoration_indice;
  std::optional<int> map_min_x, map_min_y, map_max_x, map_max_y;
  std::weak_ptr<CHexaObject> selected_hexa_object;
  std::weak_ptr<CHexaMarchRouteBase> selected_march_route;
  std::optional<int> arrow_x, arrow_y;

  // Of one visit.
  std::shared_ptr<CTerrain> terrain;
  std::unique_ptr<CMainCamera> main_camera;
  std::unique_ptr<CHexagonMap> hexa_map;
  std::shared_ptr<CActionalObject> selected_block_indicator;
  std::unique_ptr<CHexagonMapCustomRender> hexa_map_view_render;
  std::optional<int64_t> start_server_time;
  std::optional<double> start_client_time;
  bool loaded = false;

  struct SBlock {
    std::set<std::string> spots;
    std::set<std::string> decorations;
    std::map<std::string, CHexaMarchRouteBase*> marches;
  };
  using RoutePtr = std::shared_ptr<CHexaMarchRouteBase>;
  struct SRouteEntry {
    RoutePtr march_route;
    std::vector<std::pair<int, int>> array_across_block;
  };
  std::map<std::string, SRouteEntry> table_march_info;
  std::set<std::string> table_scout_march_id, table_transport_march_id, table_player_march_id;
  double last_tick_all_march_time = 0;
  int64_t route_pass_number = 0;
  static constexpr double tick_all_march_interval = 10;

  // Registers a route under its uid, which must be free, in the blocks its line crosses.
  void AddMarchRoute(RoutePtr route);
  void DeleteMarchRoute(const std::string& uid);
  RoutePtr GetMarchInfo(const std::string& uid) const;
  // The blocks of n x n grids that the line between the two grids' centres crosses.
  static std::vector<std::pair<int, int>> CrossedBlocks(int x1, int y1, int x2, int y2, int n);
  void HandleMapMarchUpdate(const CProtoS2CMapMarchUpdate* push, int id);
  struct SColorPool {
    std::vector<std::shared_ptr<CHexaColorBlock>> blocks;
    std::size_t taken = 0;
  };
  std::map<int64_t, SBlock> table_blocks;
  std::map<std::string, ObjectPtr> table_valid_spot;
  std::map<std::string, ObjectPtr> table_cleaned_spots;
  std::set<std::string> spot_white_list;
  int64_t server_spot_buffer_count = kSpotBufferCount;
  std::array<SColorPool, 6> color_block_pools;  // by EBlockColor, Min 1 to Max 5
  bool first_syn = false;
  std::optional<std::pair<int, int>> last_enter_map_block;
  double last_enter_map_time = -1;

  // The message handlers of a visit.
  void HandleFixedBuildingResp(const CProtoLogic2ClientMapFixedBuildingResp* reply, int id);
  void HandleMapListResp(const CProtoLogic2ClientMapListResp* reply, int id);
  void HandleSpotUpdate(const CProtoS2CMapSpotUpdate* push, int id);

 protected:
  void VirtualOnEnter(EGameState last_state) override;
  void VirtualOnLeave(int64_t value) override;
  void VirtualHandleInput(int kind, int action, int button, double x, double y) override;

 private:
  void LoadScene();
  void CleanScene();
  void Tick();
  void RegisterMessages();
  void UnregisterMessages();

  // Sync and visibility.
  void CheckEnterMap();
  void RefreshViewRender();
  std::optional<std::pair<int, int>> CameraGrid() const;
  void RefreshSpot(const CProtoMapInfo& record);
  void RefreshSpot(const SHexaObjectParam& param);
  ObjectPtr TakeSpot(const std::string& uid);
  void MakeLive(const ObjectPtr& object);
  void RegisterInBlocks(const CHexaObject& object);
  void UnregisterFromBlocks(const CHexaObject& object);
  void ReleaseSpot(const std::string& uid);
  void DeleteCleanedSpots();
  void LoadBlockDecorations(int bx, int by, SBlock& block);
  SBlock& Block(int bx, int by);
  std::array<int, 4> SeenBlocks() const;
  std::map<std::string, CHexaObject*> StaticObjectsPass(const std::array<int, 4>& blocks);
  void PaintColorBlock(EBlockColor color, int x, int y);
  void FreeColorBlocks();
  void ApplyCacheRule(int64_t frame);
  std::map<std::string, CHexaObject*> VisibilityPass();
  void LocationInfoPass(const std::map<std::string, CHexaObject*>& in_view);
  void UpdateSelectionIndicator();
  // Routes: from a server record, the player's own routes, the pass over the seen blocks.
  void RefreshMarchRoute(const CProtoMarchBaseInfo& record);
  void OwnRoutesTick();
  void RoutePass(const std::array<int, 4>& blocks);
  void DeleteAllRoutes();
  bool PickRoute(double x, double y);
  // Picking: the in-map grid under a screen point; the topmost object of the tapped grid; the
  // bare grid.
  std::optional<std::pair<int, int>> ScreenGrid(double x, double y) const;
  bool PickObject(double x, double y);
  void PickGrid(double x, double y);
  void FinishEntry();
  // The context's grid_x and grid_y, else the player's base grid.
  std::optional<std::pair<int, int>> EntryGrid() const;

  // Persist across visits.
  std::optional<double> location_info_time_;
  std::optional<std::pair<int, int>> location_info_block_;
  // The objects whose uid stands in the spots of their blocks.
  std::set<std::string> in_blocks_;

  CStateReturnRecord return_record_;
};

// The world-map state of the game client; none before the game loads.
CGameStateMain* g_fnGetMainState();
// Whether the tutorial hides the object: tutorials on, other-base hiding set, and another role's
// main base within the hide range.
bool g_guideFuncCheckHideOtherBase(const CHexaObject& object);

}  // namespace game
