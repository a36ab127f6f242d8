/*
 * Serves rows of parsed tables as cached read-only records, and lets a server copy take the place
 * of a packaged table while the game runs. A table that loads goes through Adopt, which swaps it
 * in, empties both caches and builds a new column list. GetData then builds a record on the first
 * request for an id and answers later ones from the cache; the row getters first turn a position
 * into an id. The finder holds plain pointers by file name, so the constructor registers an
 * accessor and the destructor must take it out.
 */
#include "game/login_res/common/wov_accessor.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <ostream>

#include "game/launch_res/common/engine_access.h"
#include "game/launch_res/debug/launch_debug.h"
#include "game/login_res/common/number_text.h"

namespace game {

// ---- WovNumber

int64_t WovNumber::AsInt() const {
  if (const auto* i = std::get_if<int64_t>(&value_)) return *i;
  const double d = std::get<double>(value_);
  // NaN fails both range comparisons below and would reach the cast, which is undefined for it.
  if (std::isnan(d)) return 0;
  constexpr double kTwo63 = 9223372036854775808.0;
  // 2^63 is exact as a double while the int64 maximum is not, so the test is >= against 2^63:
  // 9223372036854775808.0 gives 9223372036854775807. The lower bound -2^63 does fit int64, hence
  // the strict < there.
  if (d >= kTwo63) return std::numeric_limits<int64_t>::max();
  if (d < -kTwo63) return std::numeric_limits<int64_t>::min();
  return static_cast<int64_t>(d);
}

double WovNumber::AsDouble() const {
  if (const auto* i = std::get_if<int64_t>(&value_)) return static_cast<double>(*i);
  return std::get<double>(value_);
}

std::string WovNumber::ToString() const {
  if (const auto* i = std::get_if<int64_t>(&value_)) return NumberText(*i);
  return NumberText(std::get<double>(value_));
}

bool operator==(const WovNumber& a, const WovNumber& b) {
  // Two integers compare exactly: 9007199254740993 and 9007199254740992 differ here, but would be
  // equal after rounding to double. A mixed pair does go through double.
  if (a.IsInt() && b.IsInt()) return a.AsInt() == b.AsInt();
  return a.AsDouble() == b.AsDouble();
}

void PrintTo(const WovNumber& n, std::ostream* os) { *os << n.ToString(); }

// ---- Column list

namespace {
// Decides which columns get a slot in the records. A type added here also needs a fitting case in
// CreateData, whose default reads text.
bool IsRead(WOV_ITEM_TYPE t) {
  switch (t) {
    case WOV_ITEM_TYPE::INT:
    case WOV_ITEM_TYPE::V_INDEX:
    case WOV_ITEM_TYPE::STRING:
    case WOV_ITEM_TYPE::STRINGTABLE:
    case WOV_ITEM_TYPE::FLOAT:
      return true;
    default:
      return false;
  }
}
}  // namespace

// Columns of types INT, unread, STRING get the fields 0, -1, 1, and read_ becomes {0, 2}.
WovColumns::WovColumns(const engine::Table& table) {
  const int count = table.ColCount();
  columns_.reserve(static_cast<std::size_t>(count));
  for (int col = 0; col < count; ++col) {
    WovColumn c{*table.ColName(col), *table.ColType(col)};
    if (IsRead(c.type)) {
      // The slot is taken before the push, so read_[field] is the column's own index. CreateData
      // fills the fields in the order of read_ and depends on this.
      c.field = static_cast<int>(read_.size());
      read_.push_back(col);
      field_by_name_.emplace(c.name, c.field);
    }
    columns_.push_back(std::move(c));
  }
}

const WovColumn* WovColumns::At(int col) const {
  if (col < 0 || col >= Count()) return nullptr;
  return &columns_[static_cast<std::size_t>(col)];
}

// A column of an unread type also gives -1, since only readable ones are entered by name.
int WovColumns::FieldOf(std::string_view name) const {
  auto it = field_by_name_.find(name);
  return it == field_by_name_.end() ? -1 : it->second;
}

// ---- CWovRecord

const WovValue* CWovRecord::Get(std::string_view name) const {
  const int slot = columns_->FieldOf(name);
  // The index needs no check because CreateData stores one value for each readable column of this
  // same column list. The pointer leads into the record and is good only while the record lives.
  if (slot >= 0) return &fields_[static_cast<std::size_t>(slot)];
  if (name == "id") return &id_value_;
  return nullptr;
}

// Strict about the type: a FLOAT field holding 5.0 gives none, not 5. GetNumber accepts both
// kinds.
std::optional<int64_t> CWovRecord::GetInt(std::string_view name) const {
  const WovValue* v = Get(name);
  if (const auto* i = v ? std::get_if<int64_t>(v) : nullptr) return *i;
  return std::nullopt;
}

std::optional<double> CWovRecord::GetFloat(std::string_view name) const {
  auto n = GetNumber(name);
  if (!n) return std::nullopt;
  return n->AsDouble();
}

std::optional<WovNumber> CWovRecord::GetNumber(std::string_view name) const {
  const WovValue* v = Get(name);
  if (!v) return std::nullopt;
  if (const auto* d = std::get_if<double>(v)) return WovNumber(*d);
  if (const auto* i = std::get_if<int64_t>(v)) return WovNumber(*i);
  return std::nullopt;
}

std::optional<std::string_view> CWovRecord::GetString(std::string_view name) const {
  const WovValue* v = Get(name);
  if (const auto* s = v ? std::get_if<std::string>(v) : nullptr) return std::string_view(*s);
  return std::nullopt;
}

const WovValue* CWovRecord::GetColData(int n) const {
  // Position 1 is column index 0; position 0 becomes -1, which At answers with null. A column of
  // an unread type gives null too, unless it is named "id", where Get falls back to the record's
  // id.
  const WovColumn* col = columns_->At(n - 1);
  return col ? Get(col->name) : nullptr;
}

void CWovRecord::Set(std::string_view, const WovValue&) const {
  g_fnDebugPrintStack();
  throw engine::ScriptError("wov read only!!!");
}

// ---- CWovAccessor

CWovAccessor::CWovAccessor(std::string_view file_name, bool load) {
  // Loading comes before registering: if the assertion throws, no destructor runs, and a pointer
  // already in the finder would stay there dangling.
  if (load) LoadFileData(file_name);
  CWovAccessorFinder::Get().Insert(file_name, this);
}

CWovAccessor::~CWovAccessor() {
  CleanData();
  // The finder forgets a deleted accessor, so that it never hands out a dangling one.
  CWovAccessorFinder::Get().Remove(this);
}

void CWovAccessor::LoadFileData(std::string_view file_name) {
  if (file_name.empty()) return;
  // The reader prints why a file does not load; the assertion has no message of its own.
  engine::TableLoad load = Eng().tables().LoadFile(file_name);
  // Checked before Adopt, so a failed load leaves the old table and its caches untouched.
  g_fnDebugAssert(load.table != nullptr);
  Adopt(file_name, std::move(load.table));
}

bool CWovAccessor::LoadMessageBaseData(std::string_view file_name, std::string_view bytes) {
  // A bad copy from the server is no reason to stop the game entry: the reader prints the
  // fault and the table in use stays.
  engine::TableLoad load = Eng().tables().LoadBytes(file_name, bytes);
  if (!load.table) return false;
  // The pointer is copied, not moved, because the loop below gives the same parsed table to the
  // other accessors.
  Adopt(file_name, load.table);
  // A file opened twice must not keep the packaged rows in its other accessor.
  for (CWovAccessor* other : CWovAccessorFinder::Get().GetAll(file_name))
    if (other != this) other->Adopt(file_name, load.table);
  return true;
}

void CWovAccessor::Adopt(std::string_view file_name, std::shared_ptr<const engine::Table> table) {
  wov_ = std::move(table);
  wov_file_ = std::string(file_name);
  // Records and row ids of the old table go, so that old and new rows never mix.
  ClearCaches();
  LoadWovData();
}

void CWovAccessor::LoadWovData() {
  if (!wov_) {
    col_count_.reset();
    row_count_.reset();
    index_table_.reset();
    return;
  }
  col_count_ = wov_->ColCount();
  row_count_ = wov_->RowCount();
  // A new object each time, never a change to the old one: records handed out earlier still find
  // their fields through the list they were built with.
  index_table_ = std::make_shared<const WovColumns>(*wov_);
}

void CWovAccessor::ClearCaches() {
  data_table_.clear();
  // Being empty is also what tells GetRowId to size the list again for the next table.
  row_id_table_.clear();
}

void CWovAccessor::CleanData() {
  ClearCaches();
  wov_.reset();
  wov_file_.clear();
  // The counts go with the table: a cleaned accessor answers no count rather than the counts
  // of rows it no longer has.
  LoadWovData();
}

bool CWovAccessor::IsDataValid(std::optional<int64_t> id) const { return id && wov_ && wov_->HasRow(*id); }

WovRecordPtr CWovAccessor::GetData(std::optional<int64_t> id) {
  if (id)
    if (auto it = data_table_.find(*id); it != data_table_.end()) return it->second;
  // Nothing below handles an empty id or one without a row, so the code relies on the failed
  // assertion not returning.
  if (!IsDataValid(id)) {
    g_fnDebugPrintStack();
    g_fnDebugAssert(false, "\"" + wov_file_ + "\" " + (id ? std::to_string(*id) : std::string("none")) + "\n");
  }
  return CreateData(*id);
}

WovRecordPtr CWovAccessor::GetDataSafe(std::optional<int64_t> id) {
  if (!id) {
    g_fnDebugPrintStack();
    return nullptr;
  }
  // Tested first, so that the assertion in GetData is not reached for an id without a row.
  if (!IsDataValid(id)) return nullptr;
  return GetData(id);
}

// The id must have a row, since the row index is dereferenced unchecked; GetData tests this before
// calling.
WovRecordPtr CWovAccessor::CreateData(int64_t id) {
  const int row = *wov_->RowIndex(id);
  // The record's constructor is private and open to this class as a friend; std::make_shared could
  // not call it.
  std::shared_ptr<CWovRecord> record(new CWovRecord(id, index_table_));
  const auto& read = index_table_->read();
  record->fields_.reserve(read.size());
  // The reader has parsed every cell into its column's type: the getters below only read it.
  for (int col : read) {
    switch (index_table_->At(col)->type) {
      case WOV_ITEM_TYPE::INT:
      case WOV_ITEM_TYPE::V_INDEX:
        // A cell without a value becomes 0, 0.0 or empty text by column type, so the record's
        // getters cannot tell it from a real zero or empty text.
        record->fields_.emplace_back(wov_->IntAt(row, col).value_or(0));
        break;
      case WOV_ITEM_TYPE::FLOAT:
        record->fields_.emplace_back(wov_->FloatAt(row, col).value_or(0.0));
        break;
      default:
        record->fields_.emplace_back(std::string(wov_->TextAt(row, col).value_or("")));
        break;
    }
  }
  return data_table_.emplace(id, std::move(record)).first->second;
}

std::optional<int64_t> CWovAccessor::GetRowId(int row) {
  if (!wov_ || row < 1 || row > wov_->RowCount()) return std::nullopt;
  // Sized by the parsed table's own row count, once per table.
  if (row_id_table_.empty()) row_id_table_.resize(static_cast<std::size_t>(wov_->RowCount()));
  // Position 3 uses slot 2. A slot is filled on first use, and one left empty is asked for again
  // next time.
  auto& slot = row_id_table_[static_cast<std::size_t>(row - 1)];
  if (!slot) slot = wov_->GetRowId(row - 1);
  return slot;
}

// A position without a row yields no id, so GetData fails its assertion with "none" in the
// message.
WovRecordPtr CWovAccessor::GetRowData(int row) { return GetData(GetRowId(row)); }

WovRecordPtr CWovAccessor::GetRowDataSafe(int row) {
  auto id = GetRowId(row);
  // Returns here because GetDataSafe would print the call stack for a missing id.
  if (!id) return nullptr;
  return GetDataSafe(id);
}

// ---- CWovAccessorFinder

CWovAccessorFinder& CWovAccessorFinder::Get() {
  // Never destroyed: accessors held by module globals leave it while the program exits.
  static CWovAccessorFinder* finder = new CWovAccessorFinder();
  return *finder;
}

void CWovAccessorFinder::Insert(std::string_view file_name, CWovAccessor* accessor) {
  if (!accessor) return;
  auto it = table_wov_.find(file_name);
  if (it == table_wov_.end()) it = table_wov_.emplace(std::string(file_name), std::vector<CWovAccessor*>{}).first;
  auto& list = it->second;
  // Erasing first keeps an accessor from being listed twice under a name and makes it the latest:
  // inserting A into [A, B] gives [B, A].
  list.erase(std::remove(list.begin(), list.end(), accessor), list.end());
  list.push_back(accessor);
}

// Searches under all names and drops a name whose list becomes empty. The pointer is only
// compared, never followed, so the destructor can pass its own object.
void CWovAccessorFinder::Remove(const CWovAccessor* accessor) {
  for (auto it = table_wov_.begin(); it != table_wov_.end();) {
    auto& list = it->second;
    list.erase(std::remove(list.begin(), list.end(), accessor), list.end());
    it = list.empty() ? table_wov_.erase(it) : std::next(it);
  }
}

CWovAccessor* CWovAccessorFinder::GetWov(std::string_view file_name) const {
  auto it = table_wov_.find(file_name);
  return it == table_wov_.end() || it->second.empty() ? nullptr : it->second.back();
}

// Gives a copy of the list, so a caller's loop is not disturbed when accessors register or leave
// meanwhile.
std::vector<CWovAccessor*> CWovAccessorFinder::GetAll(std::string_view file_name) const {
  auto it = table_wov_.find(file_name);
  return it == table_wov_.end() ? std::vector<CWovAccessor*>{} : it->second;
}

bool CWovAccessorFinder::ReplaceFromServer(std::string_view file_name, std::string_view bytes) {
  CWovAccessor* accessor = GetWov(file_name);
  if (!accessor) {
    Eng().console().Line("CWovAccessorFinder: the server sent the table " +
                         engine::QuoteText(file_name) + ", which no accessor holds; skipped");
    return false;
  }
  // Calling the latest accessor is enough, as it passes the new table on to the others of that
  // name.
  return accessor->LoadMessageBaseData(file_name, bytes);
}

// The accessors themselves live on; their destructors later call Remove, which then finds nothing
// to erase.
void CWovAccessorFinder::Clear() { table_wov_.clear(); }

namespace wov_accessor {
void Reset() { CWovAccessorFinder::Get().Clear(); }
}  // namespace wov_accessor

}  // namespace game
