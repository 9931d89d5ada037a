// What the store may touch on the disk, and what a player is told about saving: links and
// things that are not files, other programs' databases, schema objects the game never makes,
// files that refuse writes, second copies through another path, the old table format, and the
// copies kept of damaged saves.

#include "platform/save_file.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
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

// Binary mode keeps each byte as it is. A file that cannot be opened reads as an empty string.
std::string bytesOf(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Plain SQLite without the store, to build files the store did not write or to alter closed ones;
// it creates the file if there is none. A failed ASSERT leaves this helper only, and the test goes
// on.
void exec(const fs::path& file, const std::string& sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK)
      << sqlite3_errmsg(db);
  sqlite3_close(db);
}

// Gives each test a new folder, with the save directly inside it so that links, foreign files and
// damaged copies can sit beside it. The save itself does not exist until a test opens a store or
// makes a file there.
class SaveFile : public ::testing::Test {
 public:
  void SetUp() override {
    log.setEcho(false);
    std::string tmpl = (fs::temp_directory_path() / "gd-save-XXXXXX").string();
    ASSERT_NE(::mkdtemp(tmpl.data()), nullptr);
    dir = tmpl;
    path = (dir / "prefs.sqlite3").string();
  }
  void TearDown() override { fs::remove_all(dir); }

  // Takes the path so that a test can reach one file under several names.
  PrefOpenResult open(const std::string& at) { return openPrefStore(at, log, {}); }
  PrefOpenResult open() { return open(path); }

  // Counts names that contain the part anywhere; each comparison adds 0 or 1. Companion files such
  // as -wal would count too.
  size_t filesNamed(std::string_view part) const {
    size_t n = 0;
    for (const auto& e : fs::directory_iterator(dir)) {
      n += e.path().filename().string().find(part) != std::string::npos;
    }
    return n;
  }

  Log log;
  fs::path dir;
  std::string path;
};

// A file, its mode and its bytes, before and after.
struct Snapshot {
  std::string bytes;
  fs::perms mode;
  bool operator==(const Snapshot&) const = default;
};
// Both reads follow links, so a link given here is described by its target's bytes and mode.
Snapshot snapshot(const fs::path& p) {
  return {bytesOf(p), fs::status(p).permissions()};
}

TEST_F(SaveFile, AnotherProgramsDatabaseIsLeftByteAndModeIdenticalThroughALink) {
  const fs::path foreign = dir / "other.db";
  exec(foreign, "CREATE TABLE notes(t TEXT); INSERT INTO notes VALUES('keep me')");
  // Readable by group and others, unlike the private mode the store gives its own saves, so a
  // store that tightened this file would change the snapshot.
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
  // The store is closed before the comparison, so anything it might write while closing would show
  // as well.
  r = PrefOpenResult{};
  EXPECT_EQ(snapshot(foreign), before);
  // The link itself must survive: it is not replaced by a new save, and the foreign database is
  // not set aside as damaged.
  EXPECT_TRUE(fs::is_symlink(path));
  EXPECT_EQ(filesNamed("damaged"), 0u);
}

TEST_F(SaveFile, ADatabaseWithTheWrongFormatNumberIsNotOurs) {
  // The table has the store's own name, but the format number is 0, which is also what SQLite
  // gives a database where nobody set one. A matching table name is therefore not enough to claim
  // a file.
  exec(path, "CREATE TABLE prefs(key TEXT PRIMARY KEY, v); PRAGMA user_version=0");
  const Snapshot before = snapshot(path);
  auto r = open();
  EXPECT_EQ(r.status, Status::MemoryOnly);
  r = PrefOpenResult{};
  EXPECT_EQ(snapshot(path), before);
}

TEST_F(SaveFile, SomethingThatIsNotAFileIsLeftAlone) {
  const fs::path fifo = dir / "pipe";
  // An ordinary open of a pipe with nobody at the other end waits, so a store that opened first
  // and asked for the type later could hang here.
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
  const auto before = fs::status(fifo).permissions();
  // The first pass uses the pipe directly, the second makes a link to it and goes through that;
  // both must give the same answer.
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
  // Not even the missing target's folder may be created.
  EXPECT_FALSE(fs::exists(dir / "missing"));
}

// Each path the game cannot save into is named for what it is, not as an unwritable folder.
TEST_F(SaveFile, EachPathThatCannotBeSavedIntoIsNamedForWhatItIs) {
  struct Case {
    const char* name;
    std::function<std::string(const fs::path&)> make;  // makes the case in a folder, gives the path
    const char* notice;
  };
  // Each notice is only the first sentence of the expected text; the common ending is added at the
  // comparison.
  const Case cases[] = {
      {"a link to nothing",
       [](const fs::path& d) {
         fs::create_symlink(d / "missing" / "target.db", d / "prefs.sqlite3");
         return (d / "prefs.sqlite3").string();
       },
       "The save path prefs.sqlite3 is a link to nothing; it was left untouched."},
      {"a loop of links",
       [](const fs::path& d) {
         fs::create_symlink(d / "other", d / "prefs.sqlite3");
         fs::create_symlink(d / "prefs.sqlite3", d / "other");
         return (d / "prefs.sqlite3").string();
       },
       "The save path prefs.sqlite3 cannot be followed (a loop of links)."},
      {"a file where the folder should be",
       [](const fs::path& d) {
         std::ofstream(d / "save") << "not a folder";
         return (d / "save" / "prefs.sqlite3").string();
       },
       "The save folder cannot be made (something that is not a folder is in the way)."},
      {"a folder that may not be written",
       [](const fs::path& d) {
         fs::create_directories(d / "save");
         fs::permissions(d / "save", fs::perms::owner_read | fs::perms::owner_exec);
         return (d / "save" / "prefs.sqlite3").string();
       },
       "The game cannot save: its save folder cannot be written."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A folder per case, named after it, keeps one case's links and obstacles out of the next.
    const fs::path at = dir / c.name;
    fs::create_directories(at);
    const std::string file = c.make(at);
    // True for the last case only: the first two make no "save" at all, and in the third it is a
    // plain file.
    const bool folderRefuses = fs::exists(at / "save") && fs::is_directory(at / "save");
    if (folderRefuses && ::geteuid() == 0) continue;  // root writes into read-only folders
    auto r = open(file);
    EXPECT_EQ(r.status, Status::MemoryOnly);
    // Compares the whole text and not a fragment, because the wording for each cause is what is
    // being tested.
    EXPECT_EQ(r.store->notice(), std::string(c.notice) + " This run will not save your progress.");
    // Gives the folder its rights back so that TearDown can clear it.
    if (folderRefuses) fs::permissions(at / "save", fs::perms::owner_all);
  }
}

TEST_F(SaveFile, ALinkToOurSaveSavesIntoItsTarget) {
  const fs::path real = dir / "real.sqlite3";
  {
    auto r = open(real.string());
    // No commit or Save before the block ends: closing the store must write what is still pending.
    // The 800 below relies on this too.
    r.store->SetString("coin", "700");
  }
  fs::create_symlink(real, path);
  {
    auto r = open();
    EXPECT_EQ(r.status, Status::Opened);
    EXPECT_EQ(r.store->GetString("coin"), "700");
    r.store->SetString("coin", "800");
  }
  // Saving through the link must leave it a link; putting a new file in its place would split the
  // save in two.
  EXPECT_TRUE(fs::is_symlink(path));
  EXPECT_EQ(open(real.string()).store->GetString("coin"), "800");
}

TEST_F(SaveFile, SecondCopiesThroughALinkOrAHardLinkSaveNothing) {
  auto first = open();
  first.store->SetString("coin", "500");
  first.store->commitFrame();
  fs::create_symlink(path, dir / "soft.sqlite3");
  // A hard link is a second name for the same file, with no target to resolve. Comparing resolved
  // paths would catch the soft link but miss this one.
  fs::create_hard_link(path, dir / "hard.sqlite3");
  for (const char* name : {"soft.sqlite3", "hard.sqlite3"}) {
    auto second = open((dir / name).string());
    EXPECT_EQ(second.status, Status::Busy) << name;
    EXPECT_NE(second.store->notice().find("Another copy"), std::string::npos);
    second.store->SetString("coin", "1");
    second.store->Save();
  }
  // Once the first store has let go, the save opens again and still holds 500: neither second copy
  // got its 1 into the file.
  first = PrefOpenResult{};
  EXPECT_EQ(open().store->GetString("coin"), "500");
}

TEST_F(SaveFile, AnExtraTriggerMakesTheSaveDamagedAndTheFreshOneSaves) {
  {
    auto r = open();
    r.store->SetString("coin", "900");
  }
  // The stored rows stay as they were; only a table and a trigger are added, and the trigger would
  // run on inserts into prefs. The extra objects alone must be enough for the save to count as
  // damaged.
  exec(path,
       "CREATE TABLE spy(k); CREATE TRIGGER t AFTER INSERT ON prefs BEGIN INSERT INTO spy "
       "VALUES(new.key); END;");
  auto r = open();
  EXPECT_EQ(r.status, Status::RecoveredFromDamage);
  EXPECT_FALSE(r.store->HasKey("coin"));
  EXPECT_NE(r.store->notice().find("was damaged"), std::string::npos) << r.store->notice();
  // The notice gives the name of the copy set aside, so the player can find the old save.
  EXPECT_NE(r.store->notice().find("prefs.sqlite3.damaged-"), std::string::npos);
  r.store->SetString("coin", "5");
  // The fresh store must have a working file behind it, not just memory: Save reports success and
  // the value is there after a reopen.
  EXPECT_TRUE(r.store->Save());
  r = PrefOpenResult{};
  auto again = open();
  EXPECT_EQ(again.status, Status::Opened);
  EXPECT_EQ(again.store->GetString("coin"), "5");
}

TEST_F(SaveFile, AFileThatRefusesWritesIsFoundAtOpenAndItsRowsStillLoad) {
  {
    auto r = open();
    r.store->SetString("coin", "1234");
  }
  // Byte 18 of the header is the file format needed to write: above 2, SQLite only reads.
  {
    std::fstream f(path, std::ios::in | std::ios::out | std::ios::binary);
    f.seekp(18);
    // 3 is the lowest value above that limit. No other byte changes, so the rows can still be
    // read.
    f.put(3);
  }
  auto r = open();
  // Memory-only does not mean empty here: the stored coin is loaded, and only saving is given up.
  // The notice says so at the open, before any write has been tried.
  EXPECT_EQ(r.status, Status::MemoryOnly);
  EXPECT_EQ(r.store->GetString("coin"), "1234");
  EXPECT_NE(r.store->notice().find("cannot be written"), std::string::npos) << r.store->notice();
}

TEST_F(SaveFile, AnOldFormatSaveIsCarriedForwardWithEveryValue) {
  // The table as the first version of the game made it, rows and checksums included.
  std::map<std::string, std::string> rows;
  {
    // The store writes the rows itself, so their sums are genuine when the table is rebuilt around
    // them.
    auto r = open();
    r.store->SetString("coin", "9223372036854775807");
    r.store->SetString("jewMap", "1_0_3_");
    r.store->SetInt("cjew", -5);
    r.store->SetInt("score1T", 1);
  }
  // SELECT * copies by position, so the old table must list its columns in the same order as the
  // current one. One transaction covers the rebuild and the change of format number.
  exec(path,
       "BEGIN; CREATE TABLE old(key TEXT PRIMARY KEY, kind INTEGER NOT NULL, value, sum INTEGER "
       "NOT NULL); INSERT INTO old SELECT * FROM prefs; DROP TABLE prefs; ALTER TABLE old RENAME "
       "TO prefs; PRAGMA user_version=1; COMMIT;");
  {
    auto r = open();
    EXPECT_EQ(r.status, Status::Opened);
    EXPECT_EQ(r.store->entries().size(), 4u);
    r.store->SetString("score", "10");
  }
  // Opened once more to show that the table carried forward is what the file now holds, together
  // with the value added after the change.
  auto r = open();
  EXPECT_EQ(r.status, Status::Opened);
  EXPECT_EQ(r.store->GetString("coin"), "9223372036854775807");
  EXPECT_EQ(r.store->GetString("jewMap"), "1_0_3_");
  EXPECT_EQ(r.store->GetInt("cjew"), -5);
  EXPECT_TRUE(r.store->HasKey("score1T"));
  EXPECT_EQ(r.store->GetString("score"), "10");
}

TEST_F(SaveFile, OnlyTheThreeNewestDamagedCopiesAreKept) {
  // Out of date order on purpose: the 2019 copy is written last, so going by the files' own times
  // would keep the wrong ones. The "-2" name is a further copy with the same stamp.
  for (const char* stamp : {"20200101-000000", "20210101-000000", "20220101-000000-2",
                            "20220101-000000", "20190101-000000"}) {
    std::ofstream(path + ".damaged-" + stamp) << "old";
  }
  std::ofstream(path) << "not a database at all, long enough to be read as one........";
  auto r = open();
  EXPECT_EQ(r.status, Status::RecoveredFromDamage);
  // Five old copies and the one just made give six, of which three stay: the new one and the two
  // from 2022. The 2019, 2020 and 2021 copies are gone.
  EXPECT_EQ(filesNamed(".damaged-"), 3u);
  EXPECT_TRUE(fs::exists(path + ".damaged-20220101-000000-2"));
  EXPECT_TRUE(fs::exists(path + ".damaged-20220101-000000"));
  EXPECT_FALSE(fs::exists(path + ".damaged-20210101-000000"));
}

TEST_F(SaveFile, ANewSaveIsPrivateAndAnExistingOneIsMadePrivate) {
  { open(); }
  EXPECT_EQ(fs::status(path).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write);
  // Adds group read, turning 0600 into 0640; the next open has to take it away again.
  fs::permissions(path, fs::perms::group_read, fs::perm_options::add);
  { open(); }
  EXPECT_EQ(fs::status(path).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write);
}

// ---- where the save lives ----

class Environment {
 public:
  // Remembers the named variables and puts them back when it goes out of scope, so a test can
  // change them freely without affecting later tests, even when it fails.
  explicit Environment(std::initializer_list<const char*> names) {
    for (const char* n : names) {
      const char* v = std::getenv(n);
      // The value is copied because a later setenv may invalidate getenv's pointer. An empty
      // optional means the variable was not set, which is not the same as set to an empty string.
      saved_[n] = v ? std::optional<std::string>(v) : std::nullopt;
    }
  }
  ~Environment() {
    for (const auto& [n, v] : saved_) {
      // A variable that was unset before is removed again, not left behind as an empty one.
      if (v) {
        ::setenv(n.c_str(), v->c_str(), 1);
      } else {
        ::unsetenv(n.c_str());
      }
    }
  }

 private:
  std::map<std::string, std::optional<std::string>> saved_;
};

TEST(DefaultPrefPath, FollowsTheXdgRules) {
  Environment env({"XDG_DATA_HOME", "HOME"});
  ::setenv("XDG_DATA_HOME", "/data/home/", 1);
  // The slash at the end of the variable must not be doubled in the path.
  EXPECT_EQ(defaultPrefPath(), "/data/home/glimmerdeep/prefs.sqlite3");
  ::setenv("XDG_DATA_HOME", "relative", 1);
  ::setenv("HOME", "/home/player", 1);
  // A relative XDG_DATA_HOME is ignored as if unset, and the path is built from HOME.
  EXPECT_EQ(defaultPrefPath(), "/home/player/.local/share/glimmerdeep/prefs.sqlite3");
  // No usable HOME: the password database names the home folder; never the working folder.
  for (const char* home : {"", "relative/home"}) {
    ::setenv("HOME", home, 1);
    ::unsetenv("XDG_DATA_HOME");
    const auto p = defaultPrefPath();
    // No path at all is a valid answer, since it depends on the account running the test. If there
    // is one, it must be absolute.
    if (p) {
      EXPECT_EQ(p->front(), '/') << *p;
      EXPECT_TRUE(p->ends_with("/.local/share/glimmerdeep/prefs.sqlite3"));
    }
  }
  ::unsetenv("HOME");
  // HOME is now missing altogether, not just empty or relative, and XDG_DATA_HOME is still unset
  // from the loop. The same rule holds: an absolute path or none.
  const auto p = defaultPrefPath();
  EXPECT_TRUE(!p || p->front() == '/');
}

}  // namespace
}  // namespace gd
