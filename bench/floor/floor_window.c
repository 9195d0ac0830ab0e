/* The least a window of ours can cost: SDL's video started, a window of the game's size made
 * hidden, two colours put in its surface and the window shown with them in it, the way the
 * game's software window appears with its first frame. Then it waits for events (no frames)
 * until it is closed or signalled. It links SDL alone, so what a harness measures for it
 * (window-bench.sh's window_s, paint_s, idle_cpu) is the harness's own floor on this machine:
 * the dynamic loader of SDL's tree, SDL's start, the X server and the harness's polling.
 * With --gpu the window is drawn the way the game's GPU window is: through SDL's accelerated
 * renderer (OpenGL where the system has it), its two colours presented before it is shown.
 *
 *   bench_floor_window [--width W] [--height H] [--gpu]
 */
#include <SDL.h>

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

/* Two colours: a harness that waits for "more than one colour" sees the picture at once. The
 * renderer's picture is presented; the surface's is left for SDL_UpdateWindowSurface. */
static void Draw(SDL_Renderer* renderer, SDL_Surface* surface, int width, int height) {
    SDL_Rect band = {0, height / 3, width, height / 3};
    if (renderer) {
        SDL_SetRenderDrawColor(renderer, 0x2a, 0x5d, 0xa8, 0xff);
        SDL_RenderClear(renderer);
        SDL_SetRenderDrawColor(renderer, 0xf4, 0xc4, 0x30, 0xff);
        SDL_RenderFillRect(renderer, &band);
        SDL_RenderPresent(renderer);
    } else {
        SDL_FillRect(surface, NULL, SDL_MapRGB(surface->format, 0x2a, 0x5d, 0xa8));
        SDL_FillRect(surface, &band, SDL_MapRGB(surface->format, 0xf4, 0xc4, 0x30));
    }
}

int main(int argc, char** argv) {
    int width = 540, height = 960, gpu = 0;
    for (int i = 1; i < argc; ++i) {
        if (!strcmp(argv[i], "--gpu"))
            gpu = 1;
        else if (i + 1 < argc && !strcmp(argv[i], "--width"))
            width = atoi(argv[++i]);
        else if (i + 1 < argc && !strcmp(argv[i], "--height"))
            height = atoi(argv[++i]);
        else {
            fprintf(stderr, "usage: %s [--width W] [--height H] [--gpu]\n", argv[0]);
            return 2;
        }
    }
    if (width <= 0 || height <= 0) {
        fprintf(stderr, "width and height must be positive\n");
        return 2;
    }
    /* As the game's software window: its surface is filled by the program, no OpenGL probe. */
    if (!gpu) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        fprintf(stderr, "SDL could not start: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Window* window = SDL_CreateWindow("floor", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                                          height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_HIDDEN);
    SDL_Renderer* renderer = NULL;
    SDL_Surface* surface = NULL;
    if (window && gpu)
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
    else if (window)
        surface = SDL_GetWindowSurface(window);
    if (!surface && !renderer) {
        fprintf(stderr, "no window: %s\n", SDL_GetError());
        SDL_Quit();
        return 1;
    }
    /* The picture is in the window before it is shown (presented or in its surface). */
    Draw(renderer, surface, width, height);
    SDL_ShowWindow(window);
    if (surface) SDL_UpdateWindowSurface(window);

    SDL_Event e;
    while (SDL_WaitEvent(&e)) {
        if (e.type == SDL_QUIT) break;
        if (e.type != SDL_WINDOWEVENT || e.window.event != SDL_WINDOWEVENT_EXPOSED) continue;
        Draw(renderer, surface, width, height);
        if (surface) SDL_UpdateWindowSurface(window);
    }
    if (renderer) SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
