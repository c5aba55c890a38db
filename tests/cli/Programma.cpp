/*
 * Runs a program through the shell and gathers its exit code, its standard output through a pipe
 * and its standard error through a temporary file. The run with a write limit wraps that same call
 * in changed process settings and puts them back afterwards. The fixture gives a test its own
 * directory for the files such runs read and write.
 */
#include "Programma.h"

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <csignal>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace tijdweg::test {

namespace {

// Within single quotes the shell takes every character literally except the quote itself, which
// closes the string, is escaped and reopens it: a'b becomes 'a'\''b'.
std::string citeer(const std::string& s)
{
    std::string uit = "'";
    for (char c : s)
        uit += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return uit + "'";
}

} // namespace

Uitkomst draai(const std::string& programma, const std::vector<std::string>& argumenten)
{
    namespace fs = std::filesystem;
    // Each test runs in a process of its own, perhaps beside others: the
    // file that catches standard error is named after this process.
    static int volgnummer = 0;
    const fs::path fouten = fs::temp_directory_path() / ("tijdweg-stderr-" + std::to_string(getpid()) + "-" +
                                                         std::to_string(++volgnummer) + ".txt");
    std::string opdracht = citeer(programma);
    for (const std::string& a : argumenten)
        opdracht += " " + citeer(a);
    opdracht += " 2>" + citeer(fouten.string());
    Uitkomst u;
    std::FILE* pijp = popen(opdracht.c_str(), "r");
    std::array<char, 4096> buf{};
    std::size_t n = 0;
    // Reading to the end before pclose keeps the program from blocking on a full pipe.
    while ((n = std::fread(buf.data(), 1, buf.size(), pijp)) > 0)
        u.uitvoer.append(buf.data(), n);
    const int status = pclose(pijp);
    // The status is that of the shell; -1 means it did not exit normally.
    u.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ifstream f(fouten, std::ios::binary);
    u.fouten.assign(std::istreambuf_iterator<char>(f), {});
    f.close();
    fs::remove(fouten);
    return u;
}

Uitkomst draaiMetSchrijfgrens(const std::string& programma, const std::vector<std::string>& argumenten,
                              std::size_t bytes)
{
    // Both are inherited by the program: the limit, and the signal ignored,
    // so that the write fails with an error the program sees.
    rlimit oud{};
    getrlimit(RLIMIT_FSIZE, &oud);
    // Only the soft limit is lowered; the hard one stays, so an unprivileged process can raise it
    // again.
    rlimit grens = oud;
    grens.rlim_cur = static_cast<rlim_t>(bytes);
    const auto vorige = std::signal(SIGXFSZ, SIG_IGN);
    setrlimit(RLIMIT_FSIZE, &grens);
    Uitkomst u = draai(programma, argumenten);
    setrlimit(RLIMIT_FSIZE, &oud);
    std::signal(SIGXFSZ, vorige);
    return u;
}

void Werkmap::SetUp()
{
    const ::testing::TestInfo& test = *::testing::UnitTest::GetInstance()->current_test_info();
    map = std::filesystem::temp_directory_path() / ("tijdweg-" + std::string(test.test_suite_name()) + "-" +
                                                    std::to_string(getpid()) + "-" + test.name());
    std::filesystem::remove_all(map);
    std::filesystem::create_directories(map);
}

void Werkmap::TearDown()
{
    std::filesystem::remove_all(map);
}

std::string Werkmap::schrijf(const std::string& naam, const std::string& inhoud) const
{
    // The temporary stream closes at the end of this statement, so the content is written out
    // before the path is returned.
    std::ofstream(map / naam, std::ios::binary) << inhoud;
    return in(naam);
}

} // namespace tijdweg::test
