// An interactive start with neither a display nor the headless setting ends
// with a message and a non-zero status.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

extern char **environ;

namespace {

TEST(NoDisplay, InteractiveStartEndsWithMessageAndFailure) {
  std::vector<std::string> Keep;
  for (char **E = environ; *E; ++E)
    if (std::strncmp(*E, "DISPLAY=", 8) != 0 && std::strncmp(*E, "PLATFORM_DISPLAY=", 17) != 0 &&
        std::strncmp(*E, "WAYLAND_DISPLAY=", 16) != 0)
      Keep.emplace_back(*E);
  std::vector<char *> Env;
  for (std::string &E : Keep)
    Env.push_back(E.data());
  Env.push_back(nullptr);

  int Pipe[2];
  ASSERT_EQ(pipe(Pipe), 0);
  posix_spawn_file_actions_t Actions;
  posix_spawn_file_actions_init(&Actions);
  posix_spawn_file_actions_adddup2(&Actions, Pipe[1], 2);
  posix_spawn_file_actions_addclose(&Actions, Pipe[0]);
  char Program[] = PLATFORM_NO_DISPLAY_START;
  char *Argv[] = {Program, nullptr};
  pid_t Pid;
  ASSERT_EQ(posix_spawn(&Pid, Program, &Actions, nullptr, Argv, Env.data()), 0);
  posix_spawn_file_actions_destroy(&Actions);
  close(Pipe[1]);
  std::string Said;
  char Buffer[256];
  for (ssize_t Got; (Got = read(Pipe[0], Buffer, sizeof Buffer)) > 0;)
    Said.append(Buffer, static_cast<size_t>(Got));
  close(Pipe[0]);
  int Status = 0;
  ASSERT_EQ(waitpid(Pid, &Status, 0), Pid);
  ASSERT_TRUE(WIFEXITED(Status));
  EXPECT_NE(WEXITSTATUS(Status), 0);
  EXPECT_EQ(Said, "platform_no_display_start: no display is available: DISPLAY is not set; set "
                  "PLATFORM_DISPLAY=headless to run without a display\n");
}

} // namespace
