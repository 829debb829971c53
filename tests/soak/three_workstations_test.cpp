// Three workstations on one firm on a database server of the test's own, for a number of
// rounds chosen from a seed. In each round every workstation is given a random step at
// once (a card or a standing deduction edited, a new payroll posted, a payroll deleted, the
// month recalculated) or is killed in the middle of one and started again; once, the
// server restarts. After every round the stored month must hold: one payroll per employee,
// each whole (its net the sum of its parts, the amount paid out the net less its
// deductions), its deductions copied once each, no deduction row without its payroll unless
// a note names it as a payroll being made; and every workstation answered within the limit.
//
// TARIX_SOAK_SEED picks the rounds (printed with any failure), TARIX_SOAK_ROUNDS their
// number (a short run by default). The server is a cluster of the test's own
// (tools/pg_test_cluster.sh), so its restart disturbs no other test; it runs where the
// test cluster runs (TARIX_TEST_PG set).
#include "core/database_server.h"
#include "core/dm_zam.h"
#include "core/helpers/messages.h"
#include "payroll/dm_vyp_fixture.h"
#include "payroll/end_to_end_fixture.h"
#include "platform/db/db_error.h"
#include "platform/db/pg_connection.h"
#include "platform/errors.h"
#include "platform/ini/ini_file.h"
#include "platform/ui/scripted_user_interface.h"
#include "support/demo_context.h"
#include "support/installation.h"
#include "support/payroll_entry.h"
#include "support/pg_test_server.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <array>
#include <iostream>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <string>

#include <poll.h>

using namespace tarix;
using namespace tarix::payroll;
using namespace tarix::payroll::testing;

namespace {

constexpr int kMarch = 200703;
constexpr const char *kRootVariable = "TARIX_SOAK_ROOT";
constexpr const char *kServerVariable = "TARIX_SOAK_SERVER";
constexpr const char *kProgramVariable = "TARIX_SOAK_PROGRAM";

// The employees the rounds work on.
constexpr std::array<DemoPerson, 6> kPeople{kHudak, kStastna, kCierny, kChudy, kSykorova, kZeman};

// The server's limits each workstation's TRX.INI sets, in seconds, and the longest a
// workstation may take to answer one step: a wait for another's lock, a round trip given
// up, and the step's own work.
constexpr int kClaimLease = 2;
constexpr int kAnswerLimit = 5;
constexpr int kIdleTransaction = 5;
constexpr int kBusyWait = 5; // the session's wait for a busy row or lock
constexpr int kStepLimitMs = (kBusyWait + kAnswerLimit + 10) * 1000;

int environmentNumber(const char *name, int fallback)
{
    bool ok = false;
    const int value = qEnvironmentVariableIntValue(name, &ok);
    return ok ? value : fallback;
}

// ---- the server of the test's own -----------------------------------------------------------

class OwnCluster {
public:
    OwnCluster()
    {
        // Run by root, the cluster belongs to an unprivileged user, who must reach its folder.
        QFile::setPermissions(m_dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ExeGroup
                                                | QFile::ExeOther);
        m_conninfo = run(QStringLiteral("start")).trimmed();
    }
    ~OwnCluster()
    {
        if (!m_conninfo.isEmpty())
            run(QStringLiteral("stop"));
    }
    const QString &conninfo() const { return m_conninfo; }
    void restart() { run(QStringLiteral("restart")); }

private:
    QString run(const QString &command)
    {
        QProcess p;
        p.setProcessChannelMode(QProcess::SeparateChannels);
        p.start(QStringLiteral("bash"), {QStringLiteral(TARIX_SOURCE_DIR "/tools/pg_test_cluster.sh"), command,
                                         m_dir.filePath(QStringLiteral("pg"))});
        if (!p.waitForFinished(120000) || p.exitCode() != 0)
            ADD_FAILURE() << "pg_test_cluster.sh " << command.toStdString() << ": "
                          << p.readAllStandardError().toStdString();
        return QString::fromUtf8(p.readAllStandardOutput());
    }
    QTemporaryDir m_dir;
    QString m_conninfo;
};

// The test cluster's variable names the test's own server while the test runs, so that
// the installation's database is made there.
class ServerNamed {
public:
    explicit ServerNamed(const QString &conninfo) : m_before(qgetenv("TARIX_TEST_PG"))
    {
        qputenv("TARIX_TEST_PG", conninfo.toUtf8());
    }
    ~ServerNamed() { qputenv("TARIX_TEST_PG", m_before); }

private:
    QByteArray m_before;
};

// ---- a workstation: another process of this test program --------------------------------------

struct Answer {
    QString text; // empty: none within the limit
    qint64 waitedMs = 0;
};

class Workstation {
public:
    Workstation(const test::Workstation &w, int number) : m_w(w), m_number(number)
    {
        // The administrator's limits in the workstation's TRX.INI.
        ini::IniFile trx(w.programFolder + QStringLiteral("TRX.INI"));
        const QString network = QStringLiteral("NETWORK");
        trx.writeString(network, QStringLiteral("Database_Claim_Lease"), QString::number(kClaimLease));
        trx.writeString(network, QStringLiteral("Database_Answer_Timeout"), QString::number(kAnswerLimit));
        trx.writeString(network, QStringLiteral("Database_Idle_Transaction_Timeout"), QString::number(kIdleTransaction));
    }
    ~Workstation() { kill(); }

    // Started, it opens the firm and says so.
    Answer start()
    {
        m_process = std::make_unique<QProcess>();
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QString::fromLatin1(kRootVariable), m_w.root);
        env.insert(QString::fromLatin1(kServerVariable), m_w.conninfo);
        env.insert(QString::fromLatin1(kProgramVariable), m_w.programFolder);
        m_process->setProcessEnvironment(env);
        m_process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_timer.start();
        m_process->start(QCoreApplication::applicationFilePath(),
                         {QStringLiteral("--gtest_also_run_disabled_tests"),
                          QStringLiteral("--gtest_filter=DISABLED_SoakWorkstation.Works")});
        m_pending = true;
        return await();
    }
    void send(const QString &step)
    {
        m_timer.start();
        m_pending = true;
        m_process->write(step.toUtf8() + '\n');
    }
    bool pending() const { return m_pending; }
    // The answer once it came (polled), or an empty one past the limit.
    std::optional<Answer> poll()
    {
        while (m_process->canReadLine()) {
            const QString line = QString::fromUtf8(m_process->readLine()).trimmed();
            if (line.startsWith(QLatin1String("WS: "))) {
                m_pending = false;
                return Answer{line.mid(4), m_timer.elapsed()};
            }
        }
        if (m_timer.elapsed() > kStepLimitMs + 5000) {
            m_pending = false;
            return Answer{QString(), m_timer.elapsed()};
        }
        m_process->waitForReadyRead(5);
        return std::nullopt;
    }
    Answer await()
    {
        for (;;)
            if (std::optional<Answer> a = poll())
                return *a;
    }
    // Ends it as a crash would.
    void kill()
    {
        if (m_process && m_process->state() != QProcess::NotRunning) {
            m_process->kill();
            m_process->waitForFinished(5000);
        }
        m_pending = false;
    }
    int number() const { return m_number; }

private:
    test::Workstation m_w;
    int m_number;
    std::unique_ptr<QProcess> m_process;
    QElapsedTimer m_timer;
    bool m_pending = false;
};

// ---- the checks on the stored month -----------------------------------------------------------

QStringList rows(db::PgConnection &c, const QString &sql)
{
    const db::PgResult r = c.exec(sql, {kMarch});
    QStringList out;
    for (int i = 0; i < r.rowCount(); ++i) {
        QStringList cells;
        for (int j = 0; j < r.columnCount(); ++j)
            cells << r.value(i, j).toString();
        out << cells.join(u'/');
    }
    return out;
}

// What must hold of the stored month after every round; each check lists what breaks it.
struct MonthCheck {
    const char *what;
    const char *sql; // $1 the month
};
const MonthCheck kMonthChecks[] = {
    {"payrolls stored twice",
     "select code_emp, count(*) from vyp where v_obdobie = $1 group by code_emp having count(*) > 1"},
    {"payrolls whose net is not the sum of its parts",
     "select code_emp, n_netto from vyp where v_obdobie = $1 and abs(n_netto - round((coalesce(n_brutto, 0) "
     "- coalesce(n_poist, 0) - coalesce(n_ddp, 0) - coalesce(d_preddavok, 0) + coalesce(d_bonus_cerpany, 0) "
     "- coalesce(d_dan, 0) + coalesce(n_doplatok, 0) + coalesce(d_vyrovnanie, 0) + coalesce(nd_spolu, 0) "
     "+ coalesce(vyrovnanie_zp, 0))::numeric)) > 1"},
    {"payrolls whose amount paid out is not the net less its deductions",
     "select code_emp, vyplata from vyp where v_obdobie = $1 and abs(coalesce(vyplata, 0) + coalesce(sporenie, 0) "
     "- (n_netto - coalesce(ne_zaloha, 0) - coalesce(ne_stravne, 0) - coalesce(ne_pozicky, 0) "
     "- coalesce(ne_odborar, 0) - coalesce(ne_poistovna, 0) - coalesce(ne_exekucia, 0))) > 0.01"},
    {"payrolls whose deductions are not the standing ones, each once",
     "select v.code_emp, (select count(*) from zrv z where z.code_emp = v.code_emp and z.v_obdobie = v.v_obdobie), "
     "(select count(*) from zrz s where s.code_emp = v.code_emp and s.obdobie_od <= $1 and s.obdobie_do >= $1) "
     "from vyp v where v.v_obdobie = $1 and (select count(*) from zrv z where z.code_emp = v.code_emp and "
     "z.v_obdobie = v.v_obdobie) <> (select count(*) from zrz s where s.code_emp = v.code_emp and "
     "s.obdobie_od <= $1 and s.obdobie_do >= $1)"},
    {"deduction rows without their payroll or a note of it being made",
     "select distinct z.code_emp from zrv z where z.v_obdobie = $1 and not exists (select 1 from vyp v where "
     "v.code_emp = z.code_emp and v.v_obdobie = z.v_obdobie) and not exists (select 1 from unfinished_payroll u "
     "where u.code_emp = z.code_emp and u.v_obdobie = z.v_obdobie)"},
};

// The seed and the round a failure was seen in, for running it again.
std::string where(int seed, int round)
{
    return "TARIX_SOAK_SEED=" + std::to_string(seed) + ", round " + std::to_string(round);
}

} // namespace

TEST(Soak, ThreeWorkstationsEditPostRecalculateAndSurviveKillsAndARestart)
{
    TARIX_REQUIRE_PG_SERVER();
    const int seed = environmentNumber("TARIX_SOAK_SEED", 66);
    const int rounds = environmentNumber("TARIX_SOAK_ROUNDS", 40);
    std::cout << "soak: TARIX_SOAK_SEED=" << seed << " TARIX_SOAK_ROUNDS=" << rounds << std::endl;
    std::mt19937 random(seed);
    const auto pick = [&](int n) { return int(std::uniform_int_distribution<int>(0, n - 1)(random)); };

    OwnCluster cluster;
    ASSERT_FALSE(cluster.conninfo().isEmpty());
    const ServerNamed named(cluster.conninfo());
    test::Installation inst(test::Backend::Server);
    inst.install(test::kDemo2007WithoutPayrolls);
    ASSERT_TRUE(inst.onServer());
    const QString firm = core::sharedFolderSchema(QStringLiteral("DATA01"));
    const auto checkConnection = [&] {
        auto c = std::make_unique<db::PgConnection>(inst.serverConninfo());
        c->executeRaw(QStringLiteral("SET search_path = %1, tarix").arg(firm));
        return c;
    };
    std::unique_ptr<db::PgConnection> check = checkConnection();

    std::array<QTemporaryDir, 3> folders;
    std::vector<std::unique_ptr<Workstation>> stations;
    for (int i = 0; i < 3; ++i) {
        stations.push_back(std::make_unique<Workstation>(inst.workstation(folders[i].path()), i + 1));
        const Answer a = stations.back()->start();
        ASSERT_EQ(a.text, QStringLiteral("ready")) << "workstation " << i + 1;
    }

    std::map<QString, int> tally;
    const int restartRound = rounds / 2;
    for (int round = 0; round < rounds; ++round) {
        SCOPED_TRACE(where(seed, round));
        // After the restart each workstation's next step may find its connection gone.
        std::array<bool, 3> mayBeLost{};
        if (round == restartRound) {
            cluster.restart();
            mayBeLost.fill(true);
            check = checkConnection();
            ++tally[QStringLiteral("server restarted")];
        }
        std::array<QString, 3> steps;
        std::vector<int> killed;
        for (auto &ws : stations) {
            const DemoPerson &e = kPeople[pick(int(kPeople.size()))];
            const QString who = QStringLiteral("%1 %2").arg(e.codeEmp).arg(e.codeNumb);
            QString step;
            switch (pick(10)) {
            case 0:
            case 1: step = QStringLiteral("card ") + who + u' ' + QString::number(pick(1000)); break;
            case 2:
            case 3: step = QStringLiteral("deduction ") + who + u' ' + QString::number(1 + pick(20)); break;
            case 4:
            case 5:
            case 6: step = QStringLiteral("post ") + who; break;
            case 7: step = QStringLiteral("delete ") + who; break;
            default: step = QStringLiteral("recompute"); break;
            }
            steps[ws->number() - 1] = step;
            ws->send(step);
        }
        // Now and then one is killed in the middle of its step, and started again.
        if (pick(4) == 0) {
            const int victim = pick(3);
            QThread::msleep(pick(400));
            stations[victim]->kill();
            killed.push_back(victim);
            ++tally[QStringLiteral("killed")];
        }
        bool waiting = true;
        while (waiting) {
            waiting = false;
            for (auto &ws : stations) {
                if (!ws->pending())
                    continue;
                const std::optional<Answer> a = ws->poll();
                if (!a) {
                    waiting = true;
                    continue;
                }
                const int n = ws->number();
                const std::string step = steps[n - 1].toStdString();
                EXPECT_FALSE(a->text.isEmpty()) << "workstation " << n << " did not answer " << step << " within "
                                                << kStepLimitMs / 1000 << " s";
                EXPECT_LE(a->waitedMs, kStepLimitMs) << "workstation " << n << " waited on " << step;
                const QString kind = a->text.section(u' ', 0, 0);
                // Refusals by their text: which ones a long run meets.
                ++tally[steps[n - 1].section(u' ', 0, 0) + u' ' + (kind == u"done" ? kind : a->text)];
                EXPECT_TRUE(kind == u"done" || kind == u"refused" || (kind == u"lost" && mayBeLost[n - 1]))
                    << "workstation " << n << " on " << step << ": " << a->text.toStdString();
                mayBeLost[n - 1] = false;
            }
        }
        for (const int victim : killed) {
            const Answer a = stations[victim]->start();
            EXPECT_EQ(a.text, QStringLiteral("ready")) << "workstation " << victim + 1 << " started again";
            EXPECT_LE(a.waitedMs, kStepLimitMs);
        }

        for (const MonthCheck &c : kMonthChecks) {
            const QStringList found = rows(*check, QString::fromLatin1(c.sql));
            EXPECT_TRUE(found.isEmpty()) << c.what << ": " << found.join(QStringLiteral(", ")).toStdString();
        }
        if (::testing::Test::HasFailure())
            break;
    }
    std::cout << "soak: " << rounds << " rounds of three workstations' steps" << std::endl;
    for (const auto &[what, count] : tally)
        std::cout << "soak: " << what.toStdString() << ": " << count << std::endl;
    std::cout << "soak: payrolls stored at the end: "
              << rows(*check, QStringLiteral("select code_emp from vyp where v_obdobie = $1")).size() << std::endl;
}

// ---- the workstation's side ------------------------------------------------------------------

namespace {

// The clerk at a workstation of the soak: every question answered yes, every message noted.
class Clerk : public ui::ScriptedUserInterface {
public:
    bool askYesNo(const QString &question) override
    {
        answerYes();
        return ui::ScriptedUserInterface::askYesNo(question);
    }
};

// One line each: a text of several lines is said on one.
void say(const QString &line)
{
    std::cout << "WS: " << QString(line).replace(u'\n', QStringLiteral(" / ")).toStdString() << std::endl;
}

// The next step, waited for as a program waits for its clerk: its event loop runs meanwhile.
bool awaitStep(std::string &line)
{
    pollfd input{0, POLLIN, 0};
    while (::poll(&input, 1, 20) == 0)
        QCoreApplication::processEvents();
    return bool(std::getline(std::cin, line));
}

class OpenFirm {
public:
    explicit OpenFirm(const test::Workstation &w) : m_w(w) { open(); }
    ~OpenFirm() { close(); }
    // The firm chosen again from the menu: a new session on the server.
    void open()
    {
        close();
        m_demo = std::make_unique<test::DemoContext>(m_w);
        test::DemoOptions options = endToEndOptions(2007);
        options.month = 3;
        m_demo->open(m_w, options);
        m_dmv = openPayrollModule();
    }
    TDMV &dmv() { return *m_dmv; }
    // Whatever a failed step left open is given up.
    void cancelEdits()
    {
        for (db::Table *t : {&m_dmv->TVYP_, &m_dmv->TZRV_, &core::DMZ().TZAM_, &core::DMZ().TZRZ_}) {
            try {
                if (t->isActive() && t->state() != db::DataSetState::Browse)
                    t->cancel();
            } catch (const std::exception &) {
            }
        }
    }

private:
    void close()
    {
        m_dmv.reset();
        m_demo.reset();
    }
    test::Workstation m_w;
    std::unique_ptr<test::DemoContext> m_demo;
    std::unique_ptr<TDMV> m_dmv;
};

db::Table &openedFresh(db::Table &t)
{
    if (t.isActive())
        t.refresh();
    else
        t.open();
    return t;
}

// One step as the clerk takes it; what it did, in a word and a number.
QString takeStep(TDMV &dmv, const QStringList &step)
{
    const QString &what = step.value(0);
    const int codeEmp = step.value(1).toInt();
    const int codeNumb = step.value(2).toInt();
    if (what == u"card" || what == u"deduction") {
        db::Table &zam = openedFresh(core::DMZ().TZAM_);
        if (!zam.locate(QStringLiteral("Code_emp"), {codeEmp}))
            throw std::runtime_error("no employee " + std::to_string(codeEmp));
        if (what == u"card") {
            zam.edit();
            zam.setValue("Born_city", QStringLiteral("Mesto %1").arg(step.value(3)));
            zam.post();
            return QStringLiteral("done");
        }
        db::Table &zrz = openedFresh(core::DMZ().TZRZ_);
        if (!zrz.locate(QStringLiteral("Code_emp"), {codeEmp}))
            return QStringLiteral("done none");
        zrz.edit();
        zrz.setValue("Suma", step.value(3).toInt());
        zrz.post();
        return QStringLiteral("done");
    }
    if (what == u"post") {
        test::postWholeMonth(dmv, codeNumb, codeEmp);
        return QStringLiteral("done");
    }
    if (what == u"delete") {
        dmv.setEmployee(codeNumb, codeEmp);
        db::Table &t = openedFresh(dmv.TVYP_);
        if (!t.findKey({codeEmp, kMarch}))
            return QStringLiteral("done none");
        t.deleteRecord();
        return QStringLiteral("done");
    }
    if (what == u"recompute")
        return QStringLiteral("done %1").arg(dmv.Prepocitanie_vyplat(0));
    throw std::runtime_error("unknown step " + what.toStdString());
}

} // namespace

// A workstation of the soak; it runs only as a child process of the test above.
TEST(DISABLED_SoakWorkstation, Works)
{
    const test::Workstation w{qEnvironmentVariable(kRootVariable), qEnvironmentVariable(kServerVariable),
                              qEnvironmentVariable(kProgramVariable)};
    if (w.root.isEmpty())
        GTEST_SKIP() << "runs only as a workstation of the soak test";
    Clerk clerk;
    const ui::ScopedUserInterface shown(clerk);
    OpenFirm firm(w);
    say(QStringLiteral("ready"));
    std::string line;
    while (awaitStep(line)) {
        const QStringList step = QString::fromStdString(line).split(u' ');
        clerk.clearEvents();
        try {
            say(takeStep(firm.dmv(), step));
        } catch (const db::ServerError &e) {
            // The server went away: nothing of the step was kept, and the firm is chosen
            // again from the menu.
            say(QStringLiteral("lost ") + e.text());
            firm.open();
        } catch (const db::SqlError &e) {
            firm.cancelEdits();
            say(QStringLiteral("failed ") + e.text());
        } catch (const EAbort &) {
            firm.cancelEdits();
            say(QStringLiteral("refused ") + clerk.messages().join(u" | "));
        } catch (const EMyError &e) {
            firm.cancelEdits();
            say(QStringLiteral("refused ") + e.text());
        } catch (const std::exception &e) {
            firm.cancelEdits();
            say(QStringLiteral("failed ") + QString::fromUtf8(e.what()));
        }
    }
}
