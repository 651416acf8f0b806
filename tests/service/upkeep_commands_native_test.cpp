// kestrin-service prune and backup from their command lines: what they remove and say, the
// copy they make, and the lines they refuse.
#include <gtest/gtest.h>

#include "core/cp1252.h"
#include "service/commands/commands.h"
#include "service/filing/filing.h"
#include "service/store/sqlite_store.h"
#include "test_files.h"

namespace rb::service {
namespace {

using MachineCandidate = rb::service::MachineCandidate;

struct Outcome {
    int code;
    std::string out, err;  // UTF-8, as the terminal shows them
};

Outcome Command(std::vector<std::string> words) {
    words.insert(words.begin(), "kestrin-service");
    std::vector<char*> argv;
    for (std::string& word : words) argv.push_back(word.data());
    ::testing::internal::CaptureStdout();
    ::testing::internal::CaptureStderr();
    const int code = Main(static_cast<int>(argv.size()), argv.data());
    std::fflush(stdout);
    Outcome run{code, ::testing::internal::GetCapturedStdout(), ""};
    run.err = ::testing::internal::GetCapturedStderr();
    return run;
}

// An inventory of `computer` received `days` ago.
void AddOld(Store& store, const std::string& computer, int days) {
    Inventory inventory;
    inventory.clientId = computer + std::to_string(days);
    inventory.received = UtcText(NowSeconds() - days * 86400 - 60);
    inventory.header.Nombre = "Ana";
    InventoryFacts facts;
    facts.computer = facts.identity = computer;
    facts.machineKeys = {"name:" + computer};
    facts.version = kFactsVersion;
    store.AddInventory(inventory, facts, [](const std::vector<MachineCandidate>& candidates) {
        return candidates.empty() ? int64_t(0) : candidates.front().id;  // one per name
    });
}

TEST(UpkeepCommands, PruneRemovesOldInventoriesAndSaysWhich) {
    TempDir dir;
    const std::string db = dir.File("s.db");
    {
        SqliteStore store(db);
        for (const int days : {90, 60, 10}) AddOld(store, "PC-A", days);
        AddOld(store, "PC-B", 120);
    }
    Outcome run = Command({"prune", "--db", db, "--older-than", "30"});
    EXPECT_EQ(run.code, 0) << run.err;
    EXPECT_NE(run.out.find("Borrado el inventario 1 ("), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("Borrado el inventario 2 ("), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("2 inventarios borrados, recibidos antes de "), std::string::npos);
    EXPECT_NE(run.out.find(Cp1252ToUtf8("se conserva el último de cada equipo")),
              std::string::npos);
    EXPECT_EQ(SqliteStore(db).ListAll().size(), 2u);  // PC-A's latest and PC-B's only one
    run = Command({"prune", "--db", "sqlite:" + db, "--older-than", "30", "--todas"});
    EXPECT_EQ(run.code, 0) << run.err;
    EXPECT_NE(run.out.find("Borrado el inventario 4 ("), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("1 inventario borrado, recibido antes de "), std::string::npos)
        << run.out;
    EXPECT_EQ(SqliteStore(db).ListAll().size(), 1u);
    for (const std::vector<std::string>& wrong :
         {std::vector<std::string>{"prune", "--db", db},
          {"prune", "--db", db, "--older-than", "treinta"},
          {"prune", "--db", db, "--older-than", "-1"},
          {"prune", "--db", db, "--older-than", "30", "de más"}}) {
        EXPECT_EQ(Command(wrong).code, 2) << wrong.back();
    }
}

TEST(UpkeepCommands, BackupCopiesAnSqliteStoreAndNeverOverwrites) {
    TempDir dir;
    const std::string db = dir.File("s.db"), copy = dir.File("copia.db");
    SqliteStore store(db);  // open, as a running service would hold it
    for (const int days : {3, 2, 1}) AddOld(store, "PC-A", days);
    Outcome run = Command({"backup", "--db", db, copy});
    EXPECT_EQ(run.code, 0) << run.err;
    EXPECT_NE(run.out.find("3 inventarios"), std::string::npos) << run.out;
    {
        SqliteStore copied(copy);
        ASSERT_EQ(copied.ListAll().size(), 3u);
        EXPECT_EQ(copied.GetInventory(2)->received, store.GetInventory(2)->received);
        EXPECT_EQ(copied.ListMachines(0, 10).size(), 1u);
    }
    AddOld(store, "PC-B", 1);
    run = Command({"backup", "--db", db, copy});
    EXPECT_EQ(run.code, 1);
    EXPECT_NE(run.err.find("la copia no lo sobrescribe"), std::string::npos) << run.err;
    EXPECT_EQ(SqliteStore(copy).ListAll().size(), 3u);
    run = Command({"backup", "--db", "postgresql://kestrin:secreto@db.example/kestrin", copy});
    EXPECT_EQ(run.code, 1);
    EXPECT_NE(run.err.find("pg_dump"), std::string::npos) << run.err;
    EXPECT_EQ(run.err.find("secreto"), std::string::npos) << run.err;
    EXPECT_EQ(Command({"backup", "--db", db}).code, 2);
}

}  // namespace
}  // namespace rb::service
