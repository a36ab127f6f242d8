/*
 * Saves a battle as text and plays it back. A record holds the battle's init data and the
 * instructions given during it, each with its frame. Writing turns both into value tables and
 * serializes them behind a fixed head; reading parses the text and rebuilds the structures by the
 * same keys, so each key written here has a matching read. g_fnRecordCurrentBattle and
 * g_fnPlayBattleRecord are the two ends that touch files and the game state.
 */
#include "game/script/battle_record.h"

#include <charconv>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <type_traits>

#include "game/launch_res/common/engine_access.h"
#include "game/login_res/common/msgprotoclass/record.h"
#include "game/login_res/common/record_text.h"
#include "game/script/battle/battle_files.h"
#include "game/script/battle/client/battle_context.h"
#include "game/script/common/game_state.h"
#include "game/script/game_client.h"

namespace game {

namespace {

// Written exactly like this, while g_fnReadBattleRecord also accepts other white space, or none,
// before the equals sign.
constexpr std::string_view kHead = "g_battle_record =";
// Holds the type name of a message record or instruction. FromValue does not check it, but
// InstructionOf drops a row without it.
constexpr const char* kType = "_type_name";

// --- message records to and from value tables ---

class ToValue {
 public:
  // A visitor over a message record's fields: Of makes a table, visits the record with it, and is
  // called again for nested records and list rows.
  explicit ToValue(Value& table) : table_(table) {}
  template <engine::WireKind K>
  bool operator()(msgproto::FieldInfo f, const msgproto::Scalar<K>& v) {
    // An unset field leaves no key, which is how FromValue later knows to leave it unset.
    if (!v.has_value()) return true;
    // Decimal fields go out as text, like text fields, so their digits are not rounded through a
    // floating-point number.
    if constexpr (msgproto::kIsDecimal<K> || msgproto::kIsText<K>)
      table_.AsTable()->Set(std::string(f.name), std::string(v.value()));
    else if constexpr (K == engine::WireKind::F32)
      table_.AsTable()->Set(std::string(f.name), static_cast<double>(v.value()));
    else
      table_.AsTable()->Set(std::string(f.name), static_cast<long long>(v.value()));
    return true;
  }
  template <msgproto::Record Rec>
  bool operator()(msgproto::FieldInfo f, const msgproto::List<Rec>& list) {
    // The list is written even when it has no rows; rows keep their order.
    Value rows = Value::Table();
    for (const Rec& r : list) rows.AsTable()->Append(Of(r));
    table_.AsTable()->Set(std::string(f.name), std::move(rows));
    return true;
  }
  template <msgproto::Record Rec>
  bool operator()(msgproto::FieldInfo f, const Rec& nested) {
    table_.AsTable()->Set(std::string(f.name), Of(nested));
    return true;
  }
  template <msgproto::Record Rec>
  static Value Of(const Rec& rec) {
    Value t = Value::Table({{kType, Rec::kName}});
    ToValue v(t);
    rec.Visit(v);
    return t;
  }

 private:
  // Refers to the caller's table, which must outlive the visitor.
  Value& table_;
};

class FromValue {
 public:
  // The reverse of ToValue. A key that is missing or holds another kind of value leaves the field
  // as it was, so records lacking newer fields can still be read.
  explicit FromValue(const Value& table) : table_(table) {}
  template <engine::WireKind K>
  bool operator()(msgproto::FieldInfo f, msgproto::Scalar<K>& v) {
    const Value* x = table_.AsTable()->Find(std::string(f.name));
    if (!x) return true;
    if constexpr (msgproto::kIsDecimal<K> || msgproto::kIsText<K>) {
      if (const std::string* t = x->AsText()) v = std::string_view(*t);
    } else if constexpr (K == engine::WireKind::F32) {
      if (const auto n = x->AsNumber()) v = *n;
    } else {
      // Narrows to the field's own integer type without a range check.
      if (const auto n = x->AsInt()) v = static_cast<typename msgproto::Scalar<K>::value_type>(*n);
    }
    return true;
  }
  template <msgproto::Record Rec>
  bool operator()(msgproto::FieldInfo f, msgproto::List<Rec>& list) {
    const Value* rows = table_.AsTable()->Find(std::string(f.name));
    if (!rows || !rows->IsTable()) return true;
    // Rows that are not tables are skipped before emplace_back, so they leave no empty records in
    // the list.
    for (const Value& row : rows->AsTable()->list())
      if (row.IsTable()) Read(row, list.emplace_back());
    return true;
  }
  template <msgproto::Record Rec>
  bool operator()(msgproto::FieldInfo f, Rec& nested) {
    const Value* x = table_.AsTable()->Find(std::string(f.name));
    if (x && x->IsTable()) Read(*x, nested);
    return true;
  }
  template <msgproto::Record Rec>
  static void Read(const Value& table, Rec& rec) {
    FromValue v(table);
    rec.Visit(v);
  }

 private:
  const Value& table_;
};

// --- init data ---

template <class T>
void Put(ValueTable& t, const char* key, const std::optional<T>& v) {
  // An unset optional writes no key, and the matching read then gives an unset optional again.
  if (!v) return;
  if constexpr (std::is_same_v<T, std::string>)
    t.Set(key, *v);
  else if constexpr (std::is_floating_point_v<T>)
    t.Set(key, static_cast<double>(*v));
  else
    t.Set(key, static_cast<long long>(*v));
}

// Index 0 to 4 becomes key suffix 1 to 5: input_signal_on[0] is stored as "input_signal_on_1".
// Only the signals are stored, no other part of the trigger's parameters.
Value SignalsOf(const STriggerParam& p) {
  Value t = Value::Table();
  for (int i = 0; i < 5; ++i) {
    t.AsTable()->Set("input_signal_on_" + std::to_string(i + 1), static_cast<long long>(p.input_signal_on[i]));
    t.AsTable()->Set("input_signal_off_" + std::to_string(i + 1), static_cast<long long>(p.input_signal_off[i]));
  }
  return t;
}

void ReadSignals(const Value* t, STriggerParam& p) {
  // Without a table the signals keep their defaults. Within one, a missing key also keeps the
  // default, but a key whose value is no integer sets 0.
  if (!t || !t->IsTable()) return;
  for (int i = 0; i < 5; ++i) {
    if (const Value* v = t->AsTable()->Find("input_signal_on_" + std::to_string(i + 1))) p.input_signal_on[i] = v->AsInt().value_or(0);
    if (const Value* v = t->AsTable()->Find("input_signal_off_" + std::to_string(i + 1))) p.input_signal_off[i] = v->AsInt().value_or(0);
  }
}

// Plain members are always written, optional ones only when set. A key changed here must change in
// InitDataOf too, or the value is silently lost on reading.
Value InitDataValue(const SBattleInitData& d) {
  Value out = Value::Table();
  ValueTable& t = *out.AsTable();
  // Stored as the enum's number, so renumbering EBattleType changes the meaning of saved records.
  // Playback replaces the type in any case.
  if (d.type) t.Set("type", static_cast<long long>(*d.type));
  t.Set("player_id", d.player_id);
  Put(t, "scene_file", d.scene_file);
  Put(t, "logic_file", d.logic_file);
  Put(t, "forbidden_file", d.forbidden_file);
  t.Set("forbidden_show", d.forbidden_show);
  Put(t, "battle_random_seed", d.battle_random_seed);
  // Kept as text because the id is unsigned 64-bit: 9223372036854775808, for example, would not
  // fit the signed integers a table stores.
  if (d.battle_syn_id) t.Set("battle_syn_id", std::to_string(*d.battle_syn_id));
  if (d.unit_data_init) {
    Value units = Value::Table();
    for (const CProtoBattleSoldier& s : *d.unit_data_init) {
      Value row = ToValue::Of(s);
      // PlayerId and CampId are set by hand after the visit, and InitDataOf reads them back by
      // hand under the same keys.
      row.AsTable()->Set("PlayerId", s.PlayerId);
      row.AsTable()->Set("CampId", s.CampId);
      units.AsTable()->Append(std::move(row));
    }
    t.Set("unit_data_init", std::move(units));
  }
  if (d.unit_instance_init) {
    Value list = Value::Table();
    for (const SUnitInstanceInit& u : *d.unit_instance_init) {
      Value positions = Value::Table();
      for (const SScenePosition& p : u.array_position) positions.AsTable()->Append(Value::Table({{"x", p.x}, {"y", p.y}}));
      Value row = Value::Table({{"role_id", u.role_id},
                                {"actor_id", static_cast<long long>(u.actor_id)},
                                {"hero_id", static_cast<long long>(u.hero_id)},
                                {"array_position", std::move(positions)}});
      // The index goes through Put because it may be unset, unlike the other columns of the row.
      Put(*row.AsTable(), "index", u.index);
      list.AsTable()->Append(std::move(row));
    }
    t.Set("unit_instance_init", std::move(list));
  }
  Value skills = Value::Table();
  for (const SFieldSkillInit& s : d.field_skill_init)
    skills.AsTable()->Append(Value::Table({{"SkillId", static_cast<long long>(s.SkillId)}, {"SlotId", static_cast<long long>(s.SlotId)}}));
  t.Set("field_skill_init", std::move(skills));
  Put(t, "energy_init", d.energy_init);
  Put(t, "time_add_energy_max", d.time_add_energy_max);
  Put(t, "per_time_add_energy", d.per_time_add_energy);
  Put(t, "add_energy_interal", d.add_energy_interal);
  Put(t, "time_init", d.time_init);
  Put(t, "time_send_army_init", d.time_send_army_init);
  t.Set("can_timeout_end", d.can_timeout_end);
  t.Set("can_alldead_end", d.can_alldead_end);
  t.Set("can_campdead_end", d.can_campdead_end);
  if (d.manual_settle_param)
    t.Set("manual_settle_param", Value::Table({{"is_succeed_trigger_parallel", d.manual_settle_param->is_succeed_trigger_parallel},
                                               {"succeed_param", SignalsOf(d.manual_settle_param->succeed_param)},
                                               {"is_fail_trigger_parallel", d.manual_settle_param->is_fail_trigger_parallel},
                                               {"fail_param", SignalsOf(d.manual_settle_param->fail_param)}}));
  // An empty map writes no key and so reads back as an empty map.
  if (!d.role_power.empty()) {
    Value power = Value::Table();
    for (const auto& [role, p] : d.role_power) power.AsTable()->Set(role, static_cast<long long>(p));
    t.Set("role_power", std::move(power));
  }
  if (d.camera_pos) t.Set("camera_pos", Value::Table({{"x", d.camera_pos->first}, {"y", d.camera_pos->second}}));
  Put(t, "camera_zoom", d.camera_zoom);
  Put(t, "battle_wov_id", d.battle_wov_id);
  Put(t, "difficulty", d.difficulty);
  return out;
}

// Gives nothing both for a missing key and for a value of another kind; the caller chooses the
// default. IntOf and RealOf work the same way.
std::optional<std::string> TextOf(const ValueTable& t, const char* key) {
  const Value* v = t.Find(key);
  return v && v->AsText() ? std::optional<std::string>(*v->AsText()) : std::nullopt;
}
std::optional<int64_t> IntOf(const ValueTable& t, const char* key) {
  const Value* v = t.Find(key);
  return v ? v->AsInt() : std::nullopt;
}
std::optional<double> RealOf(const ValueTable& t, const char* key) {
  const Value* v = t.Find(key);
  return v ? v->AsNumber() : std::nullopt;
}
// A missing or non-boolean key counts as false, so the end conditions are off in a record that
// does not name them.
bool BoolOf(const ValueTable& t, const char* key) {
  const Value* v = t.Find(key);
  return v && v->AsBool().value_or(false);
}
// The result points into t and is valid only as long as t is; null stands for a missing key or a
// value that is no table.
const ValueTable* TableOf(const ValueTable& t, const char* key) {
  const Value* v = t.Find(key);
  return v ? v->AsTable() : nullptr;
}

// Never fails: whatever is missing or of the wrong kind stays unset or takes a default, and list
// rows that are not tables are dropped.
std::shared_ptr<SBattleInitData> InitDataOf(const ValueTable& t) {
  auto d = std::make_shared<SBattleInitData>();
  if (const auto type = IntOf(t, "type")) d->type = static_cast<EBattleType>(*type);
  d->player_id = TextOf(t, "player_id").value_or("0");
  d->scene_file = TextOf(t, "scene_file");
  d->logic_file = TextOf(t, "logic_file");
  d->forbidden_file = TextOf(t, "forbidden_file");
  d->forbidden_show = BoolOf(t, "forbidden_show");
  d->battle_random_seed = IntOf(t, "battle_random_seed");
  if (const auto id = TextOf(t, "battle_syn_id")) {
    // Text that does not start with a digit, or a number above the 64-bit range, leaves the id
    // unset; the file name would then be "0.br".
    uint64_t v = 0;
    if (std::from_chars(id->data(), id->data() + id->size(), v).ec == std::errc()) d->battle_syn_id = v;
  }
  if (const ValueTable* units = TableOf(t, "unit_data_init")) {
    // Sets the optional before any row is read, so an empty list stays distinct from no list at
    // all.
    d->unit_data_init.emplace();
    for (const Value& row : units->list()) {
      if (!row.IsTable()) continue;
      CProtoBattleSoldier& s = d->unit_data_init->emplace_back();
      FromValue::Read(row, s);
      s.PlayerId = TextOf(*row.AsTable(), "PlayerId").value_or("0");
      s.CampId = static_cast<int>(IntOf(*row.AsTable(), "CampId").value_or(0));
    }
  }
  if (const ValueTable* list = TableOf(t, "unit_instance_init")) {
    d->unit_instance_init.emplace();
    for (const Value& row : list->list()) {
      const ValueTable* r = row.AsTable();
      if (!r) continue;
      SUnitInstanceInit u;
      u.role_id = TextOf(*r, "role_id").value_or("0");
      u.actor_id = IntOf(*r, "actor_id").value_or(0);
      u.hero_id = IntOf(*r, "hero_id").value_or(0);
      u.index = IntOf(*r, "index");
      // A position without x or y gets 0 for that coordinate; an entry that is not a table is
      // dropped.
      if (const ValueTable* positions = TableOf(*r, "array_position"))
        for (const Value& p : positions->list())
          if (const ValueTable* pt = p.AsTable()) u.array_position.push_back({RealOf(*pt, "x").value_or(0), RealOf(*pt, "y").value_or(0)});
      d->unit_instance_init->push_back(std::move(u));
    }
  }
  if (const ValueTable* skills = TableOf(t, "field_skill_init"))
    for (const Value& row : skills->list())
      if (const ValueTable* r = row.AsTable()) d->field_skill_init.push_back({IntOf(*r, "SkillId").value_or(0), IntOf(*r, "SlotId").value_or(0)});
  d->energy_init = IntOf(t, "energy_init");
  d->time_add_energy_max = IntOf(t, "time_add_energy_max");
  d->per_time_add_energy = IntOf(t, "per_time_add_energy");
  d->add_energy_interal = RealOf(t, "add_energy_interal");
  d->time_init = RealOf(t, "time_init");
  d->time_send_army_init = RealOf(t, "time_send_army_init");
  d->can_timeout_end = BoolOf(t, "can_timeout_end");
  d->can_alldead_end = BoolOf(t, "can_alldead_end");
  d->can_campdead_end = BoolOf(t, "can_campdead_end");
  if (const ValueTable* settle = TableOf(t, "manual_settle_param")) {
    SSettleParam p;
    p.is_succeed_trigger_parallel = BoolOf(*settle, "is_succeed_trigger_parallel");
    p.is_fail_trigger_parallel = BoolOf(*settle, "is_fail_trigger_parallel");
    // Find may give null here; ReadSignals accepts that and keeps the default signals.
    ReadSignals(settle->Find("succeed_param"), p.succeed_param);
    ReadSignals(settle->Find("fail_param"), p.fail_param);
    d->manual_settle_param = p;
  }
  if (const ValueTable* power = TableOf(t, "role_power"))
    for (const auto& [key, v] : power->keyed())
      if (key.IsText()) d->role_power[key.AsText()] = v.AsInt().value_or(0);
  if (const ValueTable* pos = TableOf(t, "camera_pos"))
    d->camera_pos = std::make_pair(RealOf(*pos, "x").value_or(0), RealOf(*pos, "y").value_or(0));
  d->camera_zoom = RealOf(t, "camera_zoom");
  d->battle_wov_id = IntOf(t, "battle_wov_id");
  d->difficulty = IntOf(t, "difficulty");
  return d;
}

Value InstructionValue(const SInstructionRecord& r) {
  // The type name and frame share one table with the instruction's own fields. The fields are set
  // afterwards, so one named "_type_name" or "tick_frame" would replace them.
  Value t = Value::Table({{kType, r.type_name}, {"tick_frame", static_cast<long long>(r.tick_frame)}});
  for (const auto& [key, v] : r.fields)
    std::visit([&, &key = key](const auto& x) {
      using X = std::decay_t<decltype(x)>;
      // int64_t is not the same type as long long on every platform, so it is cast to the integer
      // type the table takes.
      if constexpr (std::is_same_v<X, int64_t>)
        t.AsTable()->Set(key, static_cast<long long>(x));
      else
        t.AsTable()->Set(key, x);
    }, v);
  return t;
}

// Gives nothing for a row without a type name; a row without a frame counts as frame 0.
std::optional<SInstructionRecord> InstructionOf(const ValueTable& t) {
  SInstructionRecord r;
  const auto type = TextOf(t, kType);
  if (!type) return std::nullopt;
  r.type_name = *type;
  r.tick_frame = IntOf(t, "tick_frame").value_or(0);
  for (const auto& [key, v] : t.keyed()) {
    if (!key.IsText() || key.AsText() == kType || key.AsText() == "tick_frame") continue;
    // The kind of the parsed value decides which type the field holds. Nested tables and other
    // kinds have no counterpart and are left out.
    switch (v.kind()) {
      case Value::Kind::Boolean: r.fields[key.AsText()] = *v.AsBool(); break;
      case Value::Kind::Integer: r.fields[key.AsText()] = *v.AsInt(); break;
      case Value::Kind::Real: r.fields[key.AsText()] = *v.AsNumber(); break;
      case Value::Kind::Text: r.fields[key.AsText()] = *v.AsText(); break;
      default: break;
    }
  }
  return r;
}

// The digits of the sync id; anything else names no file.
bool SafeName(const std::string& name) {
  // At least four characters means at least one before ".br": "0.br" passes, ".br" does not. The
  // loop then checks all characters before the suffix, so no slash or further dot can get into the
  // path.
  if (name.size() < 4 || name.compare(name.size() - 3, 3, ".br") != 0) return false;
  for (std::size_t i = 0; i + 3 < name.size(); ++i)
    if (name[i] < '0' || name[i] > '9') return false;
  return true;
}

}  // namespace

std::string g_fnBattleRecordFileName(const SBattleInitData& data) {
  // Battles without a sync id all share the name "0.br".
  return (data.battle_syn_id ? std::to_string(*data.battle_syn_id) : std::string("0")) + ".br";
}

std::string g_fnBattleRecordText(const SBattleInitData& data, const std::vector<SInstructionRecord>& instructions) {
  Value list = Value::Table();
  for (const SInstructionRecord& r : instructions) list.AsTable()->Append(InstructionValue(r));
  const Value map = Value::Table({{"init_battle_data", InitDataValue(data)}, {"array_instruction", std::move(list)}});
  // Line ends and commas after the serialized map are cut off, so the text ends with the map
  // itself.
  std::string text = std::string(kHead) + g_fnSerializeTableToStr(map);
  while (!text.empty() && (text.back() == '\n' || text.back() == ',')) text.pop_back();
  return text;
}

std::optional<SBattleRecord> g_fnReadBattleRecord(std::string_view text, std::string* why) {
  // Sets the reason only on failure, and only if the caller asked for one.
  const auto fail = [&](std::string what) -> std::optional<SBattleRecord> {
    if (why) *why = std::move(what);
    return std::nullopt;
  };
  std::size_t at = text.find_first_not_of(" \t\r\n");
  // 15 is the length of "g_battle_record". For "g_battle_record = {" the name starts at 0, the
  // equals sign is found at 16 and parsing begins at 17.
  if (at == std::string_view::npos || text.substr(at, 15) != "g_battle_record") return fail("no g_battle_record");
  at = text.find_first_not_of(" \t\r\n", at + 15);
  if (at == std::string_view::npos || text[at] != '=') return fail("no = after g_battle_record");
  record_text::Error error;
  const std::optional<Value> map = record_text::Parse(text.substr(at + 1), &error);
  if (!map) return fail("not record text: " + error.what);
  const ValueTable* t = map->AsTable();
  const ValueTable* init = t ? TableOf(*t, "init_battle_data") : nullptr;
  const ValueTable* list = t ? TableOf(*t, "array_instruction") : nullptr;
  // Both maps are required, but a battle without instructions is still a record as long as its
  // list is there.
  if (!init || !list) return fail("no init_battle_data or array_instruction map");
  SBattleRecord record;
  record.init_battle_data = InitDataOf(*init);
  // A row that yields no instruction is dropped, and the rest of the record is kept.
  for (const Value& row : list->list())
    if (const ValueTable* r = row.AsTable())
      if (auto instruction = InstructionOf(*r)) record.array_instruction.push_back(std::move(*instruction));
  return record;
}

bool g_fnRecordCurrentBattle() {
  CBattleFieldInstance* field = g_fnGetBattleFieldInstance();
  if (!field) return false;
  const std::string name = g_fnBattleRecordFileName(field->init_battle_data());
  if (!SafeName(name)) {
    Eng().console().Line("g_fnRecordCurrentBattle: " + name + " is refused; nothing written");
    return false;
  }
  return g_fnWriteBattleFile(kBattleRecordFolder, name,
                             g_fnBattleRecordText(field->init_battle_data(), field->mgr_instruction->GetRecord()),
                             "g_fnRecordCurrentBattle");
}

void g_fnPlayBattleRecord(const std::string& path) {
  // Returns without a message during a battle or before the client exists.
  if (g_fnCurrentGameState() == EGameState::Battle || !g_game_client) return;
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  // A file that did not open leaves the stream failed. An empty file passes here and is refused
  // below for having no g_battle_record.
  if (!in) {
    Eng().console().Line("g_fnPlayBattleRecord: " + path + " does not read");
    return;
  }
  std::string why;
  std::optional<SBattleRecord> record = g_fnReadBattleRecord(text.str(), &why);
  if (!record) {
    Eng().console().Line("g_fnPlayBattleRecord: " + path + " is no battle record: " + why);
    return;
  }
  auto context = std::make_shared<CBattleContext>();
  // The recorded type is overwritten before the context is handed on, so the battle is entered as
  // a playback.
  record->init_battle_data->type = EBattleType::Record;
  context->battle_data = record->init_battle_data;
  context->battle_wov_id = record->init_battle_data->battle_wov_id;
  context->difficulty = record->init_battle_data->difficulty;
  // The instructions are moved out of the record and shared as read-only, so playback cannot alter
  // them.
  context->array_instruction = std::make_shared<const std::vector<SInstructionRecord>>(std::move(record->array_instruction));
  // A playback's result is reported to nobody, hence the empty callback.
  context->result_callback = [] {};
  g_game_client->EnterGameState(EGameState::Battle, context);
}

}  // namespace game
