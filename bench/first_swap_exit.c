/* Preloaded into the game by bench/cold_start.sh: ends the process right
   after its first buffer swap, so the whole process's time is the time from
   its start to the first frame shown. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <unistd.h>

typedef struct SDL_Window SDL_Window;

void SDL_GL_SwapWindow(SDL_Window* window) {
  void (*swap)(SDL_Window*) = (void (*)(SDL_Window*))dlsym(RTLD_NEXT, "SDL_GL_SwapWindow");
  swap(window);
  _exit(0);
}
