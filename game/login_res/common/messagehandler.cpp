/*
 * Routes each message id to the entry registered for it and keeps the engine's callbacks and waits
 * in step with that table. A persistent entry is reached through the callback that Store gives the
 * engine, a wait-only one through a wait that OpenWait starts, and both paths end in Run. These
 * callbacks hold a weak pointer to the cell in self_ rather than the instance, so one that fires
 * after the destructor does nothing. The waits_ list lets an instance end its own waits and tell
 * whether a reply is still owed.
 */
#include "game/login_res/common/messagehandler.h"

#include <algorithm>

#include "game/launch_res/common/engine_access.h"
#include "game/login_res/common/msgid.h"

namespace game {

namespace msg_handler_detail {

// With "Fn = &game::CShopMgr::HandleBuyItem; ...", skipping the 6 characters of "Fn = &" and
// cutting at the first ';' or ']' leaves "game::CShopMgr::HandleBuyItem", and dropping the prefix
// gives "CShopMgr::HandleBuyItem". The result is a view into f, so the text behind f must outlive
// it.
std::string_view NameInSignature(std::string_view f) {
  // "... [with auto Fn = &game::C::F; ...]" (g++) or "... [Fn = &game::C::F]" (clang).
  const std::size_t at = f.find("Fn = &");
  if (at == std::string_view::npos) return "a handler";
  f.remove_prefix(at + 6);
  f = f.substr(0, f.find_first_of(";]"));
  for (std::string_view outer : {"game::", "(anonymous namespace)::", "{anonymous}::"})
    if (f.starts_with(outer)) f.remove_prefix(outer.size());
  return f;
}

}  // namespace msg_handler_detail

CMessageHandler::CMessageHandler() : self_(std::make_shared<CMessageHandler*>(this)) {}

CMessageHandler::~CMessageHandler() {
  // Runs while the table and the wait list can still say what to cancel. Clearing the cell
  // afterwards matters when a handler deletes this instance during a wait's callback: that
  // callback still holds the cell and must read null from it.
  UnregAll();
  *self_ = nullptr;
}

engine::Network::MsgFn CMessageHandler::Callback() {
  std::weak_ptr<CMessageHandler*> weak = self_;
  return [weak](engine::StreamReader* reader, int id) {
    if (auto self = weak.lock(); self && *self) (*self)->Run(reader, id);
  };
}

void CMessageHandler::Store(int id, Entry entry) {
  if (auto old = table_.find(id); old != table_.end()) {
    // The engine keeps what the new entry needs: a persistent id stays registered below.
    if (old->second.persistent && !entry.persistent) g_fnNetCancelMsg(id);
  }
  if (entry.persistent) g_fnNetMsgCallback(id, Callback());
  table_[id] = std::move(entry);
}

bool CMessageHandler::IsPersistent(int id) const {
  auto it = table_.find(id);
  return it != table_.end() && it->second.persistent;
}

void CMessageHandler::Cancel(int id, const Entry& entry) {
  if (entry.persistent)
    g_fnNetCancelMsg(id);
  else
    EndOwnWaits(id);
}

void CMessageHandler::Unreg(int id) {
  auto it = table_.find(id);
  if (it == table_.end()) return;
  Cancel(id, it->second);
  table_.erase(it);
}

void CMessageHandler::UnregAll() {
  for (const auto& [id, entry] : table_) Cancel(id, entry);
  table_.clear();
  // A wait for a persistent id, or for an id without an entry, would outlive the entries.
  EndOwnWaits(-1);
}

void CMessageHandler::Wait(int mode, int reply_id) { OpenWait(SendWait{reply_id, mode}); }

void CMessageHandler::Wait(SendWait wait) { OpenWait(std::move(wait)); }

bool CMessageHandler::IsAnswerOverdue(int reply_id) const {
  return std::any_of(waits_.begin(), waits_.end(),
                     [&](const OwnWait& w) { return w.reply_id == reply_id && net_detail::IsWaitOverdue(w.ticket); });
}

bool CMessageHandler::StillOwed(int id, int reply_id, bool masked) {
  // A wait still within its time does not hold a second request back; one past its time-out does.
  if (!IsAnswerOverdue(reply_id)) return false;
  net_detail::ReportAnswerAwaited(id, reply_id);
  if (masked && answer_awaited_) answer_awaited_(reply_id);
  return true;
}

NetWaitTicket CMessageHandler::OpenWait(SendWait wait) {
  // Nothing takes a wait off the list when its reply arrives, so ended ones are swept out at the
  // next opening.
  std::erase_if(waits_, [](const OwnWait& w) { return !net_detail::IsWaitPending(w.ticket); });
  std::weak_ptr<CMessageHandler*> weak = self_;
  const int reply_id = wait.reply_id;
  // A wait that blocks no input leaves the player nothing to be told of.
  if (!wait.on_timeout && wait.masked)
    wait.on_timeout = [weak, reply_id] {
      if (auto self = weak.lock(); self && *self && (*self)->wait_timed_out_) (*self)->wait_timed_out_(reply_id);
    };
  const NetWaitTicket ticket = g_fnNetWaitMsgCallback(
      wait.wait_mode, reply_id,
      [weak, reply_id](engine::StreamReader* reader, int) {
        auto self = weak.lock();
        if (!self || !*self) return;
        CMessageHandler* handler = *self;
        // Lets Refused tell an awaited reply from a push. The handler may delete this instance
        // inside Run, so the flag is lowered only if the cell, kept alive by the local self, still
        // points to it.
        handler->awaited_ = true;
        handler->Run(reader, reply_id);
        if (*self) handler->awaited_ = false;
      },
      std::move(wait.on_timeout), wait.masked, wait.keeps_late);
  waits_.push_back({ticket, reply_id});
  return ticket;
}

void CMessageHandler::EndOwnWaits(int reply_id) {
  std::erase_if(waits_, [&](const OwnWait& w) {
    if (reply_id != -1 && w.reply_id != reply_id) return false;
    net_detail::EndWait(w.ticket);
    return true;
  });
}

void CMessageHandler::Refused(int id, std::string_view handler_name, std::string_view record_class,
                              std::string_view what) {
  Eng().console().Line(std::string(handler_name) + " refuses the " + std::string(what) + " " + std::string(record_class) +
                       " of " + g_fnMsgID2Str(id) + ": nothing changes");
  if (awaited_ && awaited_refused_) awaited_refused_(id);
}

void CMessageHandler::Run(engine::StreamReader* reader, int id) {
  auto& console = Eng().console();
  auto it = table_.find(id);
  if (it == table_.end()) {
    console.Line("ErrorHandler:------\t" + std::to_string(id) + "\t" + g_fnMsgID2Str(id));
    return;
  }
  console.Line("Recv---------------\t" + std::to_string(id) + "\t" + g_fnMsgID2Str(id));
  // A copy: the handler may unregister or replace its own entry.
  auto dispatch = it->second.dispatch;
  dispatch(reader, id);
}

void CMessageHandler::VirtualHandlerFinish(int, const void*) {}

}  // namespace game
