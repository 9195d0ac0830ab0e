# The libraries of the browser build, from Debian's source packages: sourced by scripts/web.sh,
# which sets OUT, SRC, PREFIX and JOBS and defines offline(). Its text is part of the name of the
# library cache, so any change here builds them again.

# --- the Debian source packages -------------------------------------------------------------
SOURCES=(libsdl2 libsdl2-image libsdl2-ttf libsdl2-mixer freetype)
have_deb_src() { apt-get source --print-uris -q libsdl2 >/dev/null 2>&1; }
fetch_sources() {
  local need=()
  for p in "${SOURCES[@]}"; do
    compgen -G "$SRC/$p-[0-9]*/" >/dev/null || need+=("$p")
  done
  [ ${#need[@]} -eq 0 ] && return
  if ! have_deb_src; then
    # apt-get source needs the source lists beside the binary ones: the same archive, deb-src.
    local SUDO=""
    [ "$(id -u)" -ne 0 ] && SUDO=sudo
    echo "web: adding Debian's source lists (deb-src) for apt-get source"
    $SUDO tee /etc/apt/sources.list.d/plintor-web-src.sources >/dev/null <<'EOF'
Types: deb-src
URIs: http://deb.debian.org/debian
Suites: bookworm bookworm-updates
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
EOF
    $SUDO apt-get update -q
  fi
  mkdir -p "$SRC"
  (cd "$SRC" && apt-get source -q --only-source "${need[@]}")
}
[ -f "$PREFIX/.complete" ] || fetch_sources
srcdir() { compgen -G "$SRC/$1-[0-9]*/" | head -n1; }

COMMON_FLAGS="-O2"
cmake_lib() { # name, source dir, cmake options...
  local name=$1 dir=$2
  shift 2
  local stamp=$PREFIX/.built-$name
  [ -f "$stamp" ] && return
  [ -n "$dir" ] || {
    echo "web: no source for $name" >&2
    exit 1
  }
  echo "web: building $name from $(basename "$dir")"
  rm -rf "$OUT/lib-build/$name"
  offline emcmake cmake -S "$dir" -B "$OUT/lib-build/$name" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$PREFIX" -DCMAKE_PREFIX_PATH="$PREFIX" -DCMAKE_FIND_ROOT_PATH="$PREFIX" \
    -DCMAKE_C_FLAGS="$COMMON_FLAGS" -DBUILD_SHARED_LIBS=OFF "$@" >"$OUT/lib-build-$name.log" 2>&1 ||
    {
      tail -30 "$OUT/lib-build-$name.log"
      exit 1
    }
  offline cmake --build "$OUT/lib-build/$name" -j "$JOBS" >>"$OUT/lib-build-$name.log" 2>&1 &&
    offline cmake --install "$OUT/lib-build/$name" >>"$OUT/lib-build-$name.log" 2>&1 ||
    {
      tail -30 "$OUT/lib-build-$name.log"
      exit 1
    }
  touch "$stamp"
}
mkdir -p "$PREFIX"

# Our changes to the sources, each applied once to the unpacked source (the first argument is a
# text that only the changed source has).
patch_source() { # marker, source dir, file to look in; the patch on standard input
  local marker=$1 dir=$2 file=$3
  if grep -qF "$marker" "$dir/$file"; then
    cat >/dev/null
  else
    patch -d "$dir" -p1 --forward --quiet || {
      echo "web: the patch of $file did not apply" >&2
      exit 1
    }
  fi
}

# SDL's GLES2 renderer asks for the framebuffer's status each time a texture becomes the target.
# On WebGL that question waits for the GPU to finish everything it was given: the game sets its
# kept picture as the target every frame, so each frame waited for the last one to be drawn (in
# headless Chromium's emulated GPU, most of the frame). The status is asked once per texture.
[ -f "$PREFIX/.built-sdl2" ] || patch_source fbo_complete "$(srcdir libsdl2)" src/render/opengles2/SDL_render_gles2.c <<'EOF'
--- a/src/render/opengles2/SDL_render_gles2.c
+++ b/src/render/opengles2/SDL_render_gles2.c
@@ -78,6 +78,7 @@
     GLuint texture_u;
 #endif
     GLES2_FBOList *fbo;
+    SDL_bool fbo_complete; /* the target's framebuffer was found complete once */
 } GLES2_TextureData;
 
 typedef struct GLES2_ProgramCacheEntry
@@ -1885,10 +1886,14 @@
         data->glBindFramebuffer(GL_FRAMEBUFFER, texturedata->fbo->FBO);
         /* TODO: check if texture pixel format allows this operation */
         data->glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, texturedata->texture_type, texturedata->texture, 0);
-        /* Check FBO status */
-        status = data->glCheckFramebufferStatus(GL_FRAMEBUFFER);
-        if (status != GL_FRAMEBUFFER_COMPLETE) {
-            return SDL_SetError("glFramebufferTexture2D() failed");
+        /* Check FBO status, once per texture: the check waits for the GPU to finish all it was
+           given (a whole frame's work on WebGL, every time the target is set) */
+        if (!texturedata->fbo_complete) {
+            status = data->glCheckFramebufferStatus(GL_FRAMEBUFFER);
+            if (status != GL_FRAMEBUFFER_COMPLETE) {
+                return SDL_SetError("glFramebufferTexture2D() failed");
+            }
+            texturedata->fbo_complete = SDL_TRUE;
         }
     }
     return 0;
EOF

# SDL2 without threads: the browser build has none.
cmake_lib sdl2 "$(srcdir libsdl2)" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF \
  -DSDL_THREADS=OFF -DSDL_PTHREADS=OFF
# FreeType for the text library: only TrueType outlines, none of its optional compressors.
cmake_lib freetype "$(srcdir freetype)" -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
  -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
# Pictures: PNG through the built-in decoder (and its encoder for screenshots), nothing else.
IMG_OFF=()
for f in AVIF BMP GIF JPG JXL LBM PCX PNM QOI SVG TGA TIF WEBP XCF XPM XV; do IMG_OFF+=("-DSDL2IMAGE_$f=OFF"); done
cmake_lib sdl2-image "$(srcdir libsdl2-image)" -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_DEPS_SHARED=OFF \
  -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_PNG=ON "${IMG_OFF[@]}"
# Without HarfBuzz (not built here) SDL_ttf widens every bold glyph's advance by its emboldening,
# so bold texts came out a tenth wider than on the desktop, whose SDL_ttf shapes with HarfBuzz and
# keeps the font's advances, and overran their buttons. The advances stay the font's here too.
[ -f "$PREFIX/.built-sdl2-ttf" ] || patch_source "the glyph is wider, its advance stays" "$(srcdir libsdl2-ttf)" SDL_ttf.c <<'EOF'
--- a/SDL_ttf.c
+++ b/SDL_ttf.c
@@ -2159,10 +2159,10 @@
                 slot->format == FT_GLYPH_FORMAT_OUTLINE, slot->format == FT_GLYPH_FORMAT_BITMAP);
 #endif
 
-        /* Adjust for bold text */
+        /* Adjust for bold text: the glyph is wider, its advance stays (as with HarfBuzz, whose
+           advances are the font's), so bold text is laid out as wide on every build */
         if (TTF_HANDLE_STYLE_BOLD(font)) {
             cached->sz_width += font->glyph_overhang;
-            cached->advance  += F26Dot6(font->glyph_overhang);
         }
 
         /* Adjust for italic text */
EOF
cmake_lib sdl2-ttf "$(srcdir libsdl2-ttf)" -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF -DSDL2TTF_SAMPLES=OFF
# Sound: WAV, and Ogg Vorbis through the decoder the mixer carries (the page ships its sounds as
# Ogg Vorbis, a tenth of the download).
MIX_OFF=()
for f in CMD FLAC MOD MIDI MP3 OPUS; do MIX_OFF+=("-DSDL2MIXER_$f=OFF"); done
cmake_lib sdl2-mixer "$(srcdir libsdl2-mixer)" -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_DEPS_SHARED=OFF \
  -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_WAVE=ON -DSDL2MIXER_VORBIS=STB "${MIX_OFF[@]}"

# The header-only libraries, from Debian's -dev packages (the compiler must not see the rest of
# /usr/include, which is for this machine, not the browser).
HEADERS=$PREFIX/include
for d in nlohmann CLI spdlog fmt; do
  rm -rf "${HEADERS:?}/$d"
  cp -r "/usr/include/$d" "$HEADERS/$d"
done

