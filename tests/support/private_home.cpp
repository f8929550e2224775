// Linked into every test executable (C++ and QML) as an object of its own, so that it runs in each
// of them without being called: before main, it points the home folder and the XDG data, config,
// cache and state folders at a new temporary folder, removed again at exit. Whatever a test
// writes through QStandardPaths (also in its test mode, which keeps ~/.qttest under the home
// folder) then stays within that run of that executable, and two runs of the suite at once (two
// checkouts on one machine) never see each other's files. Standard C++ and POSIX only: it runs
// before Qt is set up and after Qt is gone.
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

namespace {

class PrivateHome
{
public:
    PrivateHome()
    {
        const char *tmp = std::getenv("TMPDIR");
        std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/clinova-test-home-XXXXXX";
        if (!mkdtemp(pattern.data()))
            std::abort(); // never run a test against the user's own folders
        m_path = pattern;
        setenv("HOME", m_path.c_str(), 1);
        setenv("XDG_DATA_HOME", (m_path + "/.local/share").c_str(), 1);
        setenv("XDG_CONFIG_HOME", (m_path + "/.config").c_str(), 1);
        setenv("XDG_CACHE_HOME", (m_path + "/.cache").c_str(), 1);
        setenv("XDG_STATE_HOME", (m_path + "/.local/state").c_str(), 1);
    }
    ~PrivateHome()
    {
        std::error_code ignored;
        std::filesystem::remove_all(m_path, ignored);
    }
    PrivateHome(const PrivateHome &) = delete;
    PrivateHome &operator=(const PrivateHome &) = delete;

private:
    std::string m_path;
};

const PrivateHome privateHome;

} // namespace
