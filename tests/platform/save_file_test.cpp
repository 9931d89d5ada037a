// What the store may touch on the disk, and what a player is told about saving: links and
// things that are not files, other programs' databases, schema objects the game never makes,
// files that refuse writes, second copies through another path, the old table format, and the
// copies kept of damaged saves.

#include "platform/save_file.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <string>

#include "platform/log.h"
#include "platform/pref_store.h"

namespace gd {
namespace {

namespace fs = std::filesystem;
using Status = PrefOpenResult::Status;

// Gives the whole file as one string. A file that cannot be opened reads as empty, so two equal
// results do not by themselves show that the file is there.
std::string bytesOf(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Changes a database through SQLite directly, behind the store's back. sqlite3_open makes a file
// that is missing, which is how tests plant databases the store did not write. A failed ASSERT
// leaves only this helper and the test goes on, so what follows may fail as well.
void exec(const fs::path& file, const std::string& sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK)
      << sqlite3_errmsg(db);
  sqlite3_close(db);
}

// Gives each test a folder of its own, removed afterwards, so files and links left by one test
// cannot change the result of another.
class SaveFile : public ::testing::Test {
 public:
  void SetUp() override {
    log.setEcho(false);
    // mkdtemp writes the chosen name over the six X's in place, so it needs a buffer it may
    // change, and dir can be taken from the string only after the call.
    std::string tmpl = (fs::temp_directory_path() / "gd-save-XXXXXX").string();
    ASSERT_NE(::mkdtemp(tmpl.data()), nullptr);
    dir = tmpl;
    path = (dir / "prefs.sqlite3").string();
  }
  // remove_all deletes a symbolic link itself and does not go through it to the target.
  void TearDown() override { fs::remove_all(dir); }

  // Opens with the default options; tests that need readOnly or gamesOwnPath set call
  // openPrefStore themselves.
  PrefOpenResult open(const std::string& at) { return openPrefStore(at, log, {}); }
  PrefOpenResult open() { return open(path); }

  // Counts the entries directly in dir whose name contains the given part. Subfolders are not
  // searched, so a copy kept in one has to be counted by the test itself.
  size_t filesNamed(std::string_view part) const {
    size_t n = 0;
    for (const auto& e : fs::directory_iterator(dir)) {
      n += e.path().filename().string().find(part) != std::string::npos;
    }
    return n;
  }

  Log log;
  fs::path dir;
  // Where open() looks by default. SetUp makes only the folder, so there is no save here until a
  // test or the store makes one.
  std::string path;
};

// A file, its mode and its bytes, before and after.
struct Snapshot {
  std::string bytes;
  fs::perms mode;
  // The defaulted comparison covers every member, so a field added here is compared without
  // further work.
  bool operator==(const Snapshot&) const = default;
};
// Both the read and fs::status follow links, so the snapshot of a link describes its target.
Snapshot snapshot(const fs::path& p) {
  return {bytesOf(p), fs::status(p).permissions()};
}

// A save of ours that SQLite cannot read: its header, then nothing a database could be.
const std::string kDamagedSave =
    std::string("SQLite format 3\0", 16) + "the rest of a save that is not one any more.........";

TEST_F(SaveFile, AnotherProgramsDatabaseIsLeftByteAndModeIdenticalThroughALink) {
  const fs::path foreign = dir / "other.db";
  exec(foreign, "CREATE TABLE notes(t TEXT); INSERT INTO notes VALUES('keep me')");
  // Mode 0644 is wider than the 0600 the store gives its own saves, so a store that tightened this
  // file before knowing whose it is would show up in the snapshot.
  fs::permissions(foreign, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                               fs::perms::others_read);
  const Snapshot before = snapshot(foreign);
  fs::create_symlink(foreign, path);

  auto r = open();
  EXPECT_EQ(r.status, Status::MemoryOnly);
  EXPECT_FALSE(r.store->persistent());
  EXPECT_NE(r.store->notice().find("belongs to another program"), std::string::npos);
  r.store->SetString("coin", "1");
  r.store->Save();
  // Drops the store before the file is compared, so that anything written on closing would be seen
  // too.
  r = PrefOpenResult{};
  EXPECT_EQ(snapshot(foreign), before);
  EXPECT_TRUE(fs::is_symlink(path));
  EXPECT_EQ(filesNamed("damaged"), 0u);
}

TEST_F(SaveFile, ADatabaseWithTheWrongFormatNumberIsNotOurs) {
  // The table has the name the store uses, but the format number is 0, so the name alone must not
  // be enough to claim the file. Compare the old format test, where number 1 is accepted.
  exec(path, "CREATE TABLE prefs(key TEXT PRIMARY KEY, v); PRAGMA user_version=0");
  const Snapshot before = snapshot(path);
  auto r = open();
  EXPECT_EQ(r.status, Status::MemoryOnly);
  r = PrefOpenResult{};
  EXPECT_EQ(snapshot(path), before);
}

// Opening a pipe for reading normally waits until somebody opens it for writing, so a store that
// opened first and checked the kind of file later could hang here.
TEST_F(SaveFile, SomethingThatIsNotAFileIsLeftAlone) {
  const fs::path fifo = dir / "pipe";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
  const auto before = fs::status(fifo).permissions();
  // The first round goes straight to the pipe; the second makes a link to it and must come to the
  // same answer about the target.
  for (const fs::path& at : {fifo, dir / "link"}) {
    if (at != fifo) fs::create_symlink(fifo, at);
    auto r = open(at.string());
    EXPECT_EQ(r.status, Status::MemoryOnly) << at;
    EXPECT_NE(r.store->notice().find("is not a file"), std::string::npos) << r.store->notice();
    EXPECT_EQ(fs::status(fifo).permissions(), before);
    EXPECT_TRUE(fs::is_fifo(fifo));
  }
}

TEST_F(SaveFile, ALinkToNothingIsNotFollowed) {
  fs::create_symlink(dir / "missing" / "target.db", path);
  auto r = open();
  EXPECT_EQ(r.status, Status::MemoryOnly);
  // The link's target lies in a folder that does not exist either, so its presence now would mean
  // the store had made folders along the link.
  EXPECT_FALSE(fs::exists(dir / "missing"));
}

// Each path the game cannot save into is named for what it is, not as an unwritable folder.
TEST_F(SaveFile, EachPathThatCannotBeSavedIntoIsNamedForWhatItIs) {
  struct Case {
    const char* name;
    std::function<std::string(const fs::path&)> make;  // makes the case in a folder, gives the path
    const char* notice;
  };
  const Case cases[] = {
      {"a link to nothing",
       [](const fs::path& d) {
         fs::create_symlink(d / "missing" / "target.db", d / "prefs.sqlite3");
         return (d / "prefs.sqlite3").string();
       },
       "The save path prefs.sqlite3 is a link to nothing; it was left untouched."},
      {"a loop of links",
       [](const fs::path& d) {
         // Each link names the other, so following either one never reaches a file.
         fs::create_symlink(d / "other", d / "prefs.sqlite3");
         fs::create_symlink(d / "prefs.sqlite3", d / "other");
         return (d / "prefs.sqlite3").string();
       },
       "The save path prefs.sqlite3 cannot be followed (a loop of links)."},
      {"a file where the folder should be",
       [](const fs::path& d) {
         // The temporary stream closes at the end of the statement, so the file is complete before
         // the store looks at it.
         std::ofstream(d / "save") << "not a folder";
         return (d / "save" / "prefs.sqlite3").string();
       },
       "The save folder cannot be made (something that is not a folder is in the way)."},
      {"a folder that may not be written",
       [](const fs::path& d) {
         fs::create_directories(d / "save");
         // The folder can still be entered and listed; only making files in it is refused.
         fs::permissions(d / "save", fs::perms::owner_read | fs::perms::owner_exec);
         return (d / "save" / "prefs.sqlite3").string();
       },
       "The game cannot save: its save folder cannot be written."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // One folder for each case, named after it, so the same file names can be used again without
    // the cases meeting.
    const fs::path at = dir / c.name;
    fs::create_directories(at);
    const std::string file = c.make(at);
    // True for the last case only: the first two have no entry called save, and in the third it is
    // a plain file.
    const bool folderRefuses = fs::exists(at / "save") && fs::is_directory(at / "save");
    if (folderRefuses && ::geteuid() == 0) continue;  // root writes into read-only folders
    auto r = open(file);
    EXPECT_EQ(r.status, Status::MemoryOnly);
    EXPECT_EQ(r.store->notice(), std::string(c.notice) + " This run will not save your progress.");
    // Write permission is given back so that TearDown can clear whatever the folder may hold.
    if (folderRefuses) fs::permissions(at / "save", fs::perms::owner_all);
  }
}

TEST_F(SaveFile, ALinkToOurSaveSavesIntoItsTarget) {
  const fs::path real = dir / "real.sqlite3";
  {
    // The store goes out of scope at the end of the block with no call to Save, so the value has
    // to reach the disk by the time it is destroyed.
    auto r = open(real.string());
    r.store->SetString("coin", "700");
  }
  fs::create_symlink(real, path);
  {
    auto r = open();
    EXPECT_EQ(r.status, Status::Opened);
    EXPECT_EQ(r.store->GetString("coin"), "700");
    r.store->SetString("coin", "800");
  }
  // Saving must write through the link. Putting a new file in its place would leave the target at
  // 700, which the next check, by the target's own name, would show.
  EXPECT_TRUE(fs::is_symlink(path));
  EXPECT_EQ(open(real.string()).store->GetString("coin"), "800");
}

TEST_F(SaveFile, SecondCopiesThroughALinkOrAHardLinkSaveNothing) {
  // This store stays open through the whole loop; it is what makes the others second copies.
  auto first = open();
  first.store->SetString("coin", "500");
  // Puts the value where another reader can find it while this store is still open; the copy
  // through the soft link is expected to read 500 from it.
  first.store->commitFrame();
  fs::create_symlink(path, dir / "soft.sqlite3");
  fs::create_hard_link(path, dir / "hard.sqlite3");
  for (const char* name : {"soft.sqlite3", "hard.sqlite3"}) {
    auto second = open((dir / name).string());
    EXPECT_EQ(second.status, Status::Busy) << name;
    EXPECT_NE(second.store->notice().find("Another copy"), std::string::npos);
    // Through a hard link the write-ahead log beside the other name is out of sight.
    if (std::string_view(name) == "soft.sqlite3") {
      EXPECT_EQ(second.store->GetString("coin"), "500") << "the second copy shows the game";
    }
    // Both a changed value and an explicit Save are tried, so the 500 read at the end shows that
    // neither got through.
    second.store->SetString("coin", "1");
    second.store->Save();
  }
  // The first store has to be gone before the path is opened again, or that open would be one more
  // second copy.
  first = PrefOpenResult{};
  EXPECT_EQ(open().store->GetString("coin"), "500");
}

TEST_F(SaveFile, AnExtraTriggerMakesTheSaveDamagedAndTheFreshOneSaves) {
  {
    auto r = open();
    r.store->SetString("coin", "900");
  }
  // The file still has its prefs table and format number, so it is treated as a damaged save and
  // replaced, unlike another program's database, which is left in place.
  exec(path,
       "CREATE TABLE spy(k); CREATE TRIGGER t AFTER INSERT ON prefs BEGIN INSERT INTO spy "
       "VALUES(new.key); END;");
  auto r = open();
  EXPECT_EQ(r.status, Status::RecoveredFromDamage);
  EXPECT_FALSE(r.store->HasKey("coin"));
  EXPECT_NE(r.store->notice().find("was damaged"), std::string::npos) << r.store->notice();
  EXPECT_NE(r.store->notice().find("prefs.sqlite3.damaged-"), std::string::npos);
  r.store->SetString("coin", "5");
  EXPECT_TRUE(r.store->Save());
  // Closing and opening again checks that the replacement file is itself accepted as a sound save.
  r = PrefOpenResult{};
  auto again = open();
  EXPECT_EQ(again.status, Status::Opened);
  EXPECT_EQ(again.store->GetString("coin"), "5");
}

// A file that is not a database, at a path the player gave or behind a link, is someone else's:
// left byte for byte and by name, the link still leading to it, and said so on every run.
TEST_F(SaveFile, NotADatabaseAtAGivenPathOrThroughALinkIsLeftByteForByte) {
  const fs::path notes = dir / "notes.txt";
  // Unlike kDamagedSave, this text lacks the SQLite header, so nothing in it marks it as a save.
  const std::string text = "a shopping list, long enough to be taken for a database......";
  struct Case {
    const char* name;
    bool gamesOwnPath;
    bool throughLink;
  };
  for (const Case& c : {Case{"a path the player gave", false, false},
                        Case{"the game's own path, linked", true, true},
                        Case{"a path the player gave, linked", false, true}}) {
    SCOPED_TRACE(c.name);
    std::ofstream(notes, std::ios::trunc) << text;
    // Removes only the link left by the round before, not the notes behind it; when there is
    // nothing at the path, this does nothing.
    fs::remove(path);
    if (c.throughLink) fs::create_symlink(notes, path);
    const std::string at = c.throughLink ? path : notes.string();
    // The second run must meet the same file and give the same answer, which it would not if the
    // first had moved the file aside or put a fresh save there.
    for (int run = 0; run < 2; ++run) {
      auto r = openPrefStore(at, log, {.gamesOwnPath = c.gamesOwnPath});
      EXPECT_EQ(r.status, Status::MemoryOnly);
      EXPECT_NE(r.store->notice().find("belongs to another program; it was left untouched"),
                std::string::npos)
          << r.store->notice();
      r.store->SetString("coin", "1");
      r.store->Save();
    }
    EXPECT_EQ(bytesOf(notes), text);
    EXPECT_EQ(fs::is_symlink(path), c.throughLink);
    EXPECT_EQ(filesNamed("damaged"), 0u);
  }
}

// Here the file behind the link begins with the SQLite header, and that separates it from the
// shopping list above: it is recovered, not left as someone else's.
TEST_F(SaveFile, ADamagedSaveBehindALinkIsKeptAsideAndTheFreshOneIsMadeBehindTheLink) {
  const fs::path real = dir / "elsewhere" / "real.sqlite3";
  // A file stream does not make missing folders, so the folder has to exist before the save is
  // written.
  fs::create_directories(real.parent_path());
  std::ofstream(real) << kDamagedSave;
  fs::create_symlink(real, path);
  {
    auto r = open();
    EXPECT_EQ(r.status, Status::RecoveredFromDamage);
    EXPECT_NE(r.store->notice().find("Your save was damaged"), std::string::npos)
        << r.store->notice();
    ASSERT_TRUE(r.store->persistent());
    r.store->SetString("coin", "42");
  }
  EXPECT_TRUE(fs::is_symlink(path));
  size_t keptAside = 0;
  for (const auto& e : fs::directory_iterator(real.parent_path())) {
    // Name and content must both match, and each match adds one. A copy with the right name but
    // altered bytes does not count.
    keptAside += e.path().filename().string().starts_with("real.sqlite3.damaged-") &&
                 bytesOf(e.path()) == kDamagedSave;
  }
  EXPECT_EQ(keptAside, 1u) << "the damaged save is kept beside its target";
  auto again = open();
  EXPECT_EQ(again.status, Status::Opened) << again.store->notice();
  EXPECT_EQ(again.store->GetString("coin"), "42");
}

// Runs `body` in a child process, as an unprivileged user when this one is root (root may write
// any file), and gives back what it printed.
std::string unprivileged(const std::function<std::string()>& body) {
  int out[2];
  if (::pipe(out) != 0) return "pipe failed";
  // The child works on its own copy of memory, so nothing the body changes is seen by the parent;
  // the printed text comes back only through the pipe.
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::close(out[0]);
    // The group is changed first, because once the user is no longer root the process may not
    // change its group.
    if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) std::_Exit(3);
    const std::string said = body();
    if (::write(out[1], said.data(), said.size()) < 0) std::_Exit(4);
    // _Exit runs no destructors and no exit handlers, so the child cannot remove the test's folder
    // or carry on as a second test run.
    std::_Exit(0);
  }
  ::close(out[1]);
  std::string said;
  char buf[512];
  // The read returns 0 only once every writing end is closed, which is why the parent closes its
  // own first. Reading before waiting also keeps a child with much to say from blocking on a full
  // pipe.
  for (ssize_t n; (n = ::read(out[0], buf, sizeof buf)) > 0;) said.append(buf, size_t(n));
  ::close(out[0]);
  // The exit status is collected but not examined: a child that stops before printing gives an
  // empty string, which the caller's comparison turns down.
  int status = 0;
  ::waitpid(pid, &status, 0);
  return said;
}

TEST_F(SaveFile, ASaveThisRunMayNotWriteIsShownAndLeftAlone) {
  const fs::path home = dir / "home";
  fs::create_directories(home);
  const std::string at = (home / "prefs.sqlite3").string();
  {
    auto r = open(at);
    r.store->SetString("coin", "31337");
  }
  fs::permissions(at, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  // The folder is closed to writing as well as the file, so neither the save nor a helper file
  // beside it can be written.
  fs::permissions(home, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                            fs::perms::group_exec | fs::perms::others_read |
                            fs::perms::others_exec);
  // mkdtemp makes the folder for its owner alone; without the right to pass through it, the
  // unprivileged child could not reach the save at all.
  fs::permissions(dir, fs::perms::others_exec | fs::perms::group_exec, fs::perm_options::add);
  const std::string before = bytesOf(at);
  const std::string seen = unprivileged([&at] {
    // The body builds its own log and store inside the child and takes only the path from the
    // test.
    Log quiet;
    quiet.setEcho(false);
    auto r = openPrefStore(at, quiet, {});
    const std::string coin = r.store->GetString("coin");
    r.store->SetString("coin", "1");
    r.store->Save();
    // Value and notice travel as one string, since the pipe carries only text; the test compares
    // both at once.
    return coin + "|" + r.store->notice();
  });
  // An ordinary user needs write permission on this folder again, or TearDown could not delete the
  // save in it.
  fs::permissions(home, fs::perms::owner_all);
  EXPECT_EQ(seen,
            "31337|The save file prefs.sqlite3 cannot be written; your progress from it is shown. "
            "This run will not save your progress.");
  EXPECT_EQ(bytesOf(at), before);
}

TEST_F(SaveFile, AReadOnlyOpenShowsTheSaveAndNeverMakesOrChangesAFile) {
  {
    auto r = open();
    r.store->SetString("coin", "31337");
  }
  const Snapshot before = snapshot(path);
  {
    auto r = openPrefStore(path, log, {.readOnly = true});
    EXPECT_EQ(r.store->GetString("coin"), "31337");
    EXPECT_FALSE(r.store->persistent());
    EXPECT_NE(r.store->notice().find("will not save"), std::string::npos) << r.store->notice();
    r.store->SetString("coin", "1");
    r.store->Save();
  }
  EXPECT_EQ(snapshot(path), before);
  // Neither the file nor its folder exists. A read-only open must give an empty store and not make
  // the folder on the way.
  const fs::path missing = dir / "none" / "prefs.sqlite3";
  auto r = openPrefStore(missing.string(), log, {.readOnly = true});
  EXPECT_TRUE(r.store->entries().empty());
  EXPECT_FALSE(fs::exists(missing.parent_path()));
}

TEST_F(SaveFile, AFileThatRefusesWritesIsFoundAtOpenAndItsRowsStillLoad) {
  {
    auto r = open();
    r.store->SetString("coin", "1234");
  }
  // Byte 18 of the header is the file format needed to write: above 2, SQLite only reads.
  {
    // Opening for both reading and writing keeps the content; for writing alone the stream would
    // empty the file.
    std::fstream f(path, std::ios::in | std::ios::out | std::ios::binary);
    f.seekp(18);
    f.put(3);
  }
  // The file's mode still allows writing, so looking at permissions alone would not find the
  // refusal.
  auto r = open();
  EXPECT_EQ(r.status, Status::MemoryOnly);
  EXPECT_EQ(r.store->GetString("coin"), "1234");
  EXPECT_NE(r.store->notice().find("cannot be written"), std::string::npos) << r.store->notice();
  EXPECT_NE(r.store->notice().find("your progress from it is shown"), std::string::npos);
}

TEST_F(SaveFile, AnOldFormatSaveIsCarriedForwardWithEveryValue) {
  // The table as the first version of the game made it, rows and checksums included.
  std::map<std::string, std::string> rows;
  {
    auto r = open();
    // This is the largest signed 64-bit number; a detour through a double would round it and the
    // text would come back different.
    r.store->SetString("coin", "9223372036854775807");
    r.store->SetString("jewMap", "1_0_3_");
    r.store->SetInt("cjew", -5);
    r.store->SetInt("score1T", 1);
  }
  // Rebuilds the table from rows the store has just written. SELECT * copies by position, so this
  // works only while prefs has these four columns in this order; a column added to the store's
  // table needs a change here too.
  exec(path,
       "BEGIN; CREATE TABLE old(key TEXT PRIMARY KEY, kind INTEGER NOT NULL, value, sum INTEGER "
       "NOT NULL); INSERT INTO old SELECT * FROM prefs; DROP TABLE prefs; ALTER TABLE old RENAME "
       "TO prefs; PRAGMA user_version=1; COMMIT;");
  {
    auto r = open();
    EXPECT_EQ(r.status, Status::Opened);
    // The four are coin, jewMap, cjew and score1T; the conversion may neither drop a row nor add
    // one of its own.
    EXPECT_EQ(r.store->entries().size(), 4u);
    // Writing after the conversion shows that the carried save accepts new values, and the next
    // open reads old and new together.
    r.store->SetString("score", "10");
  }
  auto r = open();
  EXPECT_EQ(r.status, Status::Opened);
  EXPECT_EQ(r.store->GetString("coin"), "9223372036854775807");
  EXPECT_EQ(r.store->GetString("jewMap"), "1_0_3_");
  EXPECT_EQ(r.store->GetInt("cjew"), -5);
  EXPECT_TRUE(r.store->HasKey("score1T"));
  EXPECT_EQ(r.store->GetString("score"), "10");
}

TEST_F(SaveFile, TheOldestAndTheTwoNewestDamagedCopiesAreKept) {
  // The files are made out of the order of their stamps, with the oldest stamp written last, so
  // choosing by the time on disk would keep the wrong ones. The ending -2 marks a later copy with
  // the same stamp.
  for (const char* stamp : {"20200101-000000", "20210101-000000", "20220101-000000-2",
                            "20220101-000000", "20190101-000000"}) {
    std::ofstream(path + ".damaged-" + stamp) << "old";
  }
  std::ofstream(path) << kDamagedSave;
  auto r = open();
  EXPECT_EQ(r.status, Status::RecoveredFromDamage);
  // Five old copies and the one just made are six, of which three must go.
  EXPECT_EQ(filesNamed(".damaged-"), 3u);
  // Kept: the copy just made, the newest before it and the oldest.
  EXPECT_TRUE(fs::exists(path + ".damaged-20190101-000000")) << "the oldest holds the progress";
  EXPECT_TRUE(fs::exists(path + ".damaged-20220101-000000-2"));
  for (const char* gone : {"20220101-000000", "20210101-000000", "20200101-000000"}) {
    EXPECT_FALSE(fs::exists(path + ".damaged-" + gone)) << gone;
  }
}

TEST_F(SaveFile, RepeatedDamageNeverLosesTheCopyThatHeldTheProgress) {
  // The player's real save is damaged first; every later fresh game is damaged again.
  std::ofstream(path) << kDamagedSave << "coins 123456";
  // Each round adds one damaged copy, so from the fourth on something has to be dropped. The first
  // copy stays the oldest throughout, and keeping the oldest is what saves it.
  for (int i = 0; i < 5; ++i) {
    {
      auto r = open();
      ASSERT_EQ(r.status, Status::RecoveredFromDamage) << i;
    }
    // Written after the store has closed, and without the coins at the end, so only the very first
    // copy can be recognised by them.
    std::ofstream(path, std::ios::trunc) << kDamagedSave;
  }
  size_t holding = 0;
  for (const auto& e : fs::directory_iterator(dir)) {
    holding += bytesOf(e.path()).ends_with("coins 123456");
  }
  EXPECT_EQ(holding, 1u);
  EXPECT_EQ(filesNamed(".damaged-"), 3u);
}

TEST_F(SaveFile, ANewSaveIsPrivateAndAnExistingOneIsMadePrivate) {
  { open(); }
  // The mask leaves the nine read, write and execute bits for owner, group and others, so special
  // bits do not affect the comparison.
  EXPECT_EQ(fs::status(path).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write);
  // Turns 0600 into 0640; opening the save again must take the group's right away.
  fs::permissions(path, fs::perms::group_read, fs::perm_options::add);
  { open(); }
  EXPECT_EQ(fs::status(path).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write);
}

// ---- where the save lives ----

class Environment {
 public:
  // Copies the values at once, because the pointers getenv gives may no longer hold after a later
  // setenv.
  explicit Environment(std::initializer_list<const char*> names) {
    for (const char* n : names) {
      const char* v = std::getenv(n);
      saved_[n] = v ? std::optional<std::string>(v) : std::nullopt;
    }
  }
  // Puts every named variable back when the test ends, also when it leaves early.
  ~Environment() {
    for (const auto& [n, v] : saved_) {
      if (v) {
        ::setenv(n.c_str(), v->c_str(), 1);
      } else {
        ::unsetenv(n.c_str());
      }
    }
  }

 private:
  // An empty optional means the variable was not set, which is kept apart from one set to an empty
  // string.
  std::map<std::string, std::optional<std::string>> saved_;
};

TEST(DefaultPrefPath, FollowsTheXdgRules) {
  Environment env({"XDG_DATA_HOME", "HOME"});
  ::setenv("XDG_DATA_HOME", "/data/home/", 1);
  // The slash at the end of the variable must not be doubled in the path.
  EXPECT_EQ(defaultPrefPath(), "/data/home/glimmerdeep/prefs.sqlite3");
  ::setenv("XDG_DATA_HOME", "relative", 1);
  ::setenv("HOME", "/home/player", 1);
  // A relative XDG_DATA_HOME is passed over, and the path is built from HOME instead.
  EXPECT_EQ(defaultPrefPath(), "/home/player/.local/share/glimmerdeep/prefs.sqlite3");
  // No usable HOME: the password database names the home folder; never the working folder.
  for (const char* home : {"", "relative/home"}) {
    ::setenv("HOME", home, 1);
    ::unsetenv("XDG_DATA_HOME");
    // The answer here depends on the machine's user entry, and there may be none, so only the
    // shape of a path that is given can be checked.
    const auto p = defaultPrefPath();
    if (p) {
      EXPECT_EQ(p->front(), '/') << *p;
      EXPECT_TRUE(p->ends_with("/.local/share/glimmerdeep/prefs.sqlite3"));
    }
  }
  ::unsetenv("HOME");
  const auto p = defaultPrefPath();
  EXPECT_TRUE(!p || p->front() == '/');
}

}  // namespace
}  // namespace gd
