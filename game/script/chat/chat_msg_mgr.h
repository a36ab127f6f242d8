// The chat manager: the messages of the four channels, the sends and shares with their server
// cooldowns and the mute, the strip's channel switches, and the banner's queue of announcements.
// Other players' text is data: only emoticon pieces are put back into a message, and names and
// contents show without markup.
#pragma once
#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "game/launch_res/common/launch_enum.h"
#include "game/login_res/common/wov_accessor.h"

namespace game {

struct CProtoNLogic2ClientSynChat;
struct CProtoS2CLoginSynOnlineChat;
struct CProtoNLogic2ClientChatResp;
struct CProtoS2CSynSilenceTime;
class CCollectionInfo;

#define ENUM_EChatChannelType(X) X(System, 0) X(World, 1) X(Alliance, 2) X(Team, 3)
GAME_DECLARE_ENUM(EChatChannelType, ENUM_EChatChannelType)
#define ENUM_EChatMsgType(X) X(Normal, 1) X(Special, 2)
GAME_DECLARE_ENUM(EChatMsgType, ENUM_EChatMsgType)
#define ENUM_EChatLogicType(X) X(Normal, 0) X(Share, 1)
GAME_DECLARE_ENUM(EChatLogicType, ENUM_EChatLogicType)
#define ENUM_EChatErr(X)                                                                                   \
  X(NoErr, 0) X(PlayerErr, 1) X(AllianceErr, 2) X(TeamErr, 3) X(ContentLenErr, 4) X(IntervalErr, 5) \
  X(LogicTypeErr, 6) X(ParmLenErr, 7) X(SilenceErr, 10)
GAME_DECLARE_ENUM(EChatErr, ENUM_EChatErr)

inline constexpr int kChatChannelCount = 4;
inline constexpr std::size_t kChatChannelLimit = 30;
inline constexpr int kChatLengthLimit = 128;

// One extra piece of a message: its marker text and the byte offset where it stood.
struct CChatExParm {
  std::string content;
  int pos = 0;
  bool operator==(const CChatExParm&) const = default;
};

// The pieces of a typed text (g_fnSplitContent).
struct SplitContent {
  std::string plain;
  std::vector<CChatExParm> pieces;
  int length = 0;
  int emoticons = 0;
};
SplitContent g_fnSplitContent(std::string_view text);

// The system-chat part of a message and its chat_system row.
class CSystemChatData {
 public:
  CSystemChatData() = default;
  CSystemChatData(int64_t tid, std::vector<std::string> parms);
  int64_t GetSystemTid() const { return system_tid; }
  const std::vector<std::string>& GetParmList() const { return parms; }
  const CWovRecord* GetWOV() const { return wov_system_msg.get(); }
  int64_t GetWOVAd() const;
  int64_t GetWOVName() const;
  bool GetSystemChannelIsShow(int channel) const { return this->channel.count(std::to_string(channel)) > 0; }
  // "#RRGGBB" as "#RR#GG#BB"; "" without a well-formed colour.
  std::string GetWOVColour() const;
  std::optional<std::array<int, 3>> GetWOVColourRGB() const;
  // The row's Notice key; "" without a row.
  std::string GetNoticeKey() const;
  // The first placeholder of the Notice's text that no piece fills.
  std::optional<int> GetMissingPiece() const { return missing_piece; }

  int64_t system_tid = 0;
  WovRecordPtr wov_system_msg;
  std::set<std::string> channel;
  std::vector<std::string> parms;
  std::optional<int> missing_piece;
};

class CChatMsg {
 public:
  CChatMsg(const CProtoNLogic2ClientSynChat& record, int64_t index);

  int64_t GetIndex() const { return chat_index; }
  int32_t GetFaceId() const { return face_id; }
  const std::string& GetRoleId() const { return role_id; }
  int32_t GetVipLevel() const { return vip_level; }
  int GetMsgType() const { return msg_type; }
  int GetLogicType() const { return logic_type; }
  const std::string& GetAllianceUid() const { return alliance_id; }
  int64_t GetTime() const { return time; }
  bool IsVip() const { return vip_level > 0; }
  bool IsHaveAlliance() const;
  std::string GetRichAllianceIcon() const;
  // The sender's name as text, never markup.
  std::string GetRoleName() const;
  std::string GetSpeakerInfo() const;
  static std::string GetSystemFaceImg() { return "/image/icon/hero_head/head_system.png"; }
  bool IsSystemMsg() const { return msg_type == static_cast<int>(EChatMsgType::Special); }
  int GetChannel() const { return IsSystemMsg() ? static_cast<int>(EChatChannelType::System) : channel; }
  bool IsSelf() const;
  std::string GetContent() const;
  std::string GetRealContent() const;
  std::string GetStringPassTime() const;
  int64_t GetSystemChatTid() const { return system_chat.GetSystemTid(); }
  const std::vector<std::string>& GetSystemChatParmList() const { return system_chat.GetParmList(); }
  const CSystemChatData& GetSystemChat() const { return system_chat; }
  bool IsSystemChannel(int channel) const { return system_chat.GetSystemChannelIsShow(channel); }
  bool IsSystemChannelByArr(const std::map<int, bool>& flags) const;
  bool GetSystemChatIsCarousel() const { return system_chat.GetWOVAd() == 1; }
  std::string GetSystemContent() const;
  std::string GetSystemContentWithoutLine() const;
  std::string GetSystemChanelName() const;
  std::string GetSystemChanelNameColor() const;
  bool GetIsTranslated() const { return is_transaled; }
  void CancelTranslated() { is_transaled = false; }
  void SetTransaledSign(bool on) { is_transaled = on; }
  // Starts the translation; CHAT_CONTENT_TRANSLATE follows with the index when it is in.
  void TranslateContent();

  int64_t chat_index = 0;
  int32_t face_id = 0;
  std::string role_name;
  int bind_name = 0;
  int32_t vip_level = 0;
  int32_t alliance_icon_id = 0;
  int64_t time = 0;
  std::string content;
  std::vector<CChatExParm> arr_chat_ex_parm;
  std::string role_id;
  std::string alliance_id;
  std::string alliance_name;
  std::string team_id;
  int channel = 0;
  int msg_type = 0;
  int logic_type = 0;
  CSystemChatData system_chat;
  bool is_transaled = false;
  std::string transaled_content;
  // Lets a translation that comes back after the message is gone find nothing.
  std::shared_ptr<bool> alive = std::make_shared<bool>(true);
};

// The display text of a player's message; plain leaves emoticon codes as text.
std::string g_fnMakeContent(std::string_view content, const CChatMsg* message, bool plain);

// One pending banner entry.
struct CBroadcastMsg {
  int msg_type = 0;
  std::string content;
};

// The dictionary keys of the channels' short names, by channel number ("" for System).
inline constexpr const char* g_arr_channel_name[] = {"", "channel_world_1", "channel_alliance_1", "channel_team_1"};
std::string g_fnChannelShortName(int channel);

class CChatMsgMgr {
 public:
  using MsgList = std::vector<CChatMsg*>;

  CChatMsgMgr();
  ~CChatMsgMgr();
  CChatMsgMgr(const CChatMsgMgr&) = delete;
  CChatMsgMgr& operator=(const CChatMsgMgr&) = delete;

  void InitFromGameMessage(const CProtoS2CLoginSynOnlineChat& sync);
  void HandleSilencTimeChange(std::string_view time);
  // True when sent; false with a tooltip when refused, or when the connection refused the send.
  bool CheckAndSendChatInfo(int channel, std::string_view text);
  bool CheckChatInfo(int channel) const;
  // The line (typed: as the player wrote it, by default the text) is held until the server
  // confirms it; its echo (the channel's push of the role's own line with that text) shows that
  // it went. One that the server refuses, whose confirmation comes cut, or whose connection is
  // lost, before its echo, is kept for the chat box and a tooltip says so; one unconfirmed and
  // unechoed past the wait's time-out is told as such and waits on. False when the connection
  // refused it.
  bool SendChatInfo(int channel, std::string_view text, const std::vector<CChatExParm>& pieces,
                    std::string_view typed = {});
  // The lines given back, as one text for the chat box, taken once; none when all went. They are
  // kept in the user settings under the role, so that a restart of the game keeps them.
  std::optional<std::string> TakeUnsentLines();
  // Keeps a text taken for the chat box and not sent again, ahead of the lines given back since.
  void KeepUnsentLines(std::string_view text);
  void SendShareInfo(int channel, std::string_view text, const std::vector<CChatExParm>& pieces,
                     std::optional<int64_t> system_tid);
  bool CheckSilence() const;
  MsgList GetOneMsgList(int channel) const;
  MsgList GetMsgList() const;
  CChatMsg* GetMsgByIndex(int64_t index, int channel) const;
  void ClearChannelChat(EChatChannelType channel);
  bool IsDownChatChannelShow(int channel) const;
  const std::map<int, bool>& GetDownChatChannelArr() const { return arr_chat_channel; }
  void ChangeDownChatChannel(int channel);
  static std::string GetSaveChannelName(int channel);
  static std::string GetChannelName(int channel);
  static std::map<int, std::string> GetChannelNameArr();
  int64_t GetNextTimeCd(int channel) const;
  std::vector<CBroadcastMsg>& GetBroadcastMsgList() { return broadcast_msg; }
  void RemoveBroadcastMsg(std::size_t position);
  void InsertBroadcastMsg(const CChatMsg& message);
  int64_t GetSilenceTime() const { return silence_time; }
  // The shown text of a rich text by the hidden splitter label; none without that screen.
  static std::optional<std::string> GetDisplayLabel(std::string_view text);

  void HandleSynChatMsg(const CProtoNLogic2ClientSynChat* record, int);
  void HandleSendMsgResult(const CProtoNLogic2ClientChatResp* record, int);
  // A cut confirmation cannot say that the line went: it is given back unless its echo came.
  void HandleSendMsgResultCut(const CProtoNLogic2ClientChatResp* record, int);
  void HandleSynSilenceTime(const CProtoS2CSynSilenceTime* record, int);

 private:
  // The list a message goes to; none (with a console line) for a channel outside the four.
  std::vector<std::unique_ptr<CChatMsg>>* ListFor(const CChatMsg& message);

  int64_t chat_messages_index = 0;
  std::array<std::vector<std::unique_ptr<CChatMsg>>, kChatChannelCount> arr_chat_messages;
  std::map<int, int64_t> next_time_cd;
  std::map<int, bool> arr_chat_channel;
  std::vector<CBroadcastMsg> broadcast_msg;
  int64_t silence_time = 0;
  // A sent line until its confirmation; the confirmations of a channel answer its lines in the
  // order sent, each line's even after its time-out.
  struct PendingLine {
    uint64_t serial = 0;
    int channel = 0;
    std::string content;  // as sent
    std::vector<CChatExParm> pieces;
    std::string typed;    // as the player wrote it
    bool echoed = false;
    std::optional<int64_t> timer;  // the time-out, until it runs
  };
  // The line a confirmation of the channel answers (of any channel when it names none), taken
  // off; none when no such line waits.
  std::optional<PendingLine> TakeConfirmedLine(std::optional<int> channel);
  // The oldest unechoed line of the record's channel and text, when the record is the role's own
  // typed line, counts as sent.
  void MatchEcho(const CProtoNLogic2ClientSynChat& record);
  void LineTimedOut(uint64_t serial);
  // Keeps the lines for the chat box and says so.
  void GiveBack(const std::vector<std::string>& lines);
  void ConnectionLost();
  static std::string UnsentKey();

  std::deque<PendingLine> pending_lines_;
  uint64_t last_line_serial_ = 0;
  std::shared_ptr<const int> alive_ = std::make_shared<const int>(0);
};

// A share's link piece: ">/" before every item, joined, at position 0.
CChatExParm g_fnGetShareChatHyperFormat(const std::vector<std::string>& items);

// One share: where it was asked from, the channels to offer, what it carries.
struct SShareChat {
  std::optional<double> x;  // the touch; a menu opens only with both
  std::optional<double> y;
  std::vector<int> channels;
  std::string content;
  std::vector<CChatExParm> pieces;
  std::optional<int64_t> system_tid;
  bool check_position = false;
  std::shared_ptr<CCollectionInfo> position_info;  // the saved spot the check compares
};
// Hands the share to the channel picker.
void g_fnShareChat(const SShareChat& share);

// The rich-text image of an alliance flag, or "".
std::string g_fnGetShowIcon(int64_t flag_id);

// The images of an alliance flag id (background, pattern and symbol, none each that the tables
// lack), which the alliance flags, above the chat, hand down at their module load.
struct SChatFlagImages {
  std::optional<std::string> bg, pattern, symbol;
};
using ChatFlagImages = std::optional<SChatFlagImages> (*)(int64_t flag_id);
void g_fnHandDownChatFlagImages(ChatFlagImages read);

namespace chat_msg_mgr {
// The module load: puts the manager on the game client.
void Init();
}  // namespace chat_msg_mgr

}  // namespace game
