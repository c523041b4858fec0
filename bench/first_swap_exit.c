/* Preloaded into the game by bench/cold_start.sh: ends the process right
   after its first buffer swap. With FIRST_SWAP_TIME_FILE set it first writes
   the wall-clock time the swap returned (nanoseconds since the epoch, as
   `date +%s%N` prints them) into that file, so the time to the first frame
   shown is known apart from the process's teardown, which the kernel does
   after _exit and which grows with the memory a process holds. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>
#include <time.h>
#include <unistd.h>

typedef struct SDL_Window SDL_Window;

void SDL_GL_SwapWindow(SDL_Window* window) {
  void (*swap)(SDL_Window*) = (void (*)(SDL_Window*))dlsym(RTLD_NEXT, "SDL_GL_SwapWindow");
  swap(window);
  const char* path = getenv("FIRST_SWAP_TIME_FILE");
  if (path) {
    struct timespec now;
    clock_gettime(CLOCK_REALTIME, &now);
    FILE* file = fopen(path, "w");
    if (file) {
      fprintf(file, "%lld\n", (long long)now.tv_sec * 1000000000LL + now.tv_nsec);
      fclose(file);
    }
  }
  _exit(0);
}
