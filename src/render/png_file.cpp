#include "render/png_file.h"

#include <cerrno>
#include <cstring>
#include <fstream>

#include "core/log.h"
#include "core/sdl_companions.h"

namespace meme {

namespace {

// SDL_image writes a PNG without looking at what each write returned, so a full disk went
// unnoticed: the picture is made in memory and then written to its file with every error seen.
size_t AppendWrite(SDL_RWops* rw, const void* data, size_t size, size_t count) {
  static_cast<std::string*>(rw->hidden.unknown.data1)->append(static_cast<const char*>(data), size * count);
  return count;
}
size_t ReadNothing(SDL_RWops*, void*, size_t, size_t) { return 0; }
Sint64 SizeWritten(SDL_RWops* rw) {
  return static_cast<Sint64>(static_cast<std::string*>(rw->hidden.unknown.data1)->size());
}
Sint64 TellOnly(SDL_RWops* rw, Sint64 offset, int whence) {
  return offset == 0 && whence != RW_SEEK_SET ? SizeWritten(rw) : -1;
}
int FreeOnClose(SDL_RWops* rw) {
  SDL_FreeRW(rw);
  return 0;
}

bool EncodePng(SDL_Surface* picture, std::string& png) {
  const ImageFunctions* images = Images();
  if (!images) return false;
  SDL_RWops* rw = SDL_AllocRW();
  if (!rw) return false;
  rw->size = SizeWritten;
  rw->seek = TellOnly;
  rw->read = ReadNothing;
  rw->write = AppendWrite;
  rw->close = FreeOnClose;
  rw->type = SDL_RWOPS_UNKNOWN;
  rw->hidden.unknown.data1 = &png;
  return images->SavePNG_RW(picture, rw, 1) == 0;
}

// Empty when the whole of `bytes` is in `file`, else why not.
std::string WriteWhole(const std::filesystem::path& file, const std::string& bytes) {
  errno = 0;
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  out.close();
  if (!out.fail()) return {};
  return errno ? std::strerror(errno) : "the file could not be written";
}

}  // namespace

void LoadPngSupport(Log& log) {
  const ImageFunctions* images = Images();
  if (!images || (images->Init(IMG_INIT_PNG) & IMG_INIT_PNG) == 0)
    log.Line(std::string("No PNG support, screenshots cannot be saved: ") + SDL_GetError());
}

std::string WritePng(SDL_Surface* picture, const std::filesystem::path& file) {
  std::string png;
  if (!EncodePng(picture, png)) return SDL_GetError();
  return WriteWhole(file, png);
}

}  // namespace meme
