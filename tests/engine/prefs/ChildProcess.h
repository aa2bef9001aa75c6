#pragma once
// Running part of a test in a forked child, for what must not touch the test process itself
// (resource limits, being killed).
#include <sys/wait.h>
#include <unistd.h>

namespace eng::test {

// Runs `body` in a child process and returns its exit status (or minus the signal that ended it).
template <class Body> int inChild(Body body) {
  const pid_t pid = fork();
  if (pid == 0) _exit(body());
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
}

}  // namespace eng::test
