// kemra-cli as a child of a GUI test: spawned, waited for through a pidfd
// under a ceiling, its output read back from files.
#include "tests/gui/cli_child.h"

#include "tests/gui/program_driver.h"

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

// Starts the command with its streams tied to files, waits for its end, then reads both files into
// the result. Files, unlike pipes, cannot fill up and block the child while the parent only waits.
extern char** environ;

const std::string& kemra_cli_path() {
  static const std::string path = std::string(KEMRA_HOME_DIR) + "/kemra-cli";
  return path;
}

cli_child_run run_kemra_cli(const std::string& folder, std::vector<std::string> args) {
  cli_child_run r;
  const std::string out_path = folder + "/cli-out.txt", err_path = folder + "/cli-err.txt";
  args.insert(args.begin(), kemra_cli_path());
  // The pointers borrow the strings in args, so args must not change from here until the spawn.
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, out_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&actions, 2, err_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  pid_t pid = -1;
  const int spawned = posix_spawn(&pid, kemra_cli_path().c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) return r;
  bool ended = true;
  const int pidfd = static_cast<int>(::syscall(SYS_pidfd_open, pid, 0));
  if (pidfd >= 0) {
    pollfd p{pidfd, POLLIN, 0};
    // A pidfd turns readable when its process ends; 0 from poll is the timeout and leads to the
    // kill.
    ended = ::poll(&p, 1, PROGRAM_CEILING_MS) > 0;
    ::close(pidfd);
    if (!ended) ::kill(pid, SIGKILL);
  }
  // Polling does not reap the child, so this wait is needed even after a kill.
  int status = 0;
  ::waitpid(pid, &status, 0);
  // Exit code 2 gives 2; death by a signal gives -1, as the timeout does.
  r.status = ended && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  r.out = read_text(out_path);
  r.err = read_text(err_path);
  return r;
}
