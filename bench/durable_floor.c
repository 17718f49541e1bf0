/* Anchor for the clean-up: the least a durable rewrite of a file in place
 * must do. Reads FILE whole, writes the same bytes to a new file beside it,
 * forces that to the disk, renames it over FILE and forces the directory
 * (so that the rename itself survives a crash).
 *   durable_floor FILE
 * Exit status 0, or 1 with the reason on standard error. */
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

static int fail(const char* what, const char* path) {
  perror(path);
  fprintf(stderr, "durable_floor: %s failed\n", what);
  return 1;
}

int main(int argc, char** argv) {
  if (argc != 2) {
    fprintf(stderr, "usage: durable_floor FILE\n");
    return 2;
  }
  const char* path = argv[1];
  size_t length = strlen(path);
  char* work = malloc(length + 5);
  char* dir = malloc(length + 2);
  if (work == NULL || dir == NULL) return fail("malloc", path);
  memcpy(work, path, length);
  memcpy(work + length, ".new", 5);
  memcpy(dir, path, length + 1);
  char* slash = strrchr(dir, '/');
  if (slash == NULL) {
    strcpy(dir, ".");
  } else if (slash == dir) {
    dir[1] = '\0';
  } else {
    *slash = '\0';
  }

  int in = open(path, O_RDONLY);
  if (in < 0) return fail("open", path);
  int out = open(work, O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (out < 0) return fail("create", work);
  static char buffer[1 << 20];
  for (;;) {
    ssize_t got = read(in, buffer, sizeof buffer);
    if (got < 0) return fail("read", path);
    if (got == 0) break;
    for (ssize_t done = 0; done < got;) {
      ssize_t put = write(out, buffer + done, (size_t)(got - done));
      if (put < 0) return fail("write", work);
      done += put;
    }
  }
  close(in);
  if (fsync(out) != 0) return fail("fsync", work);
  if (close(out) != 0) return fail("close", work);
  if (rename(work, path) != 0) return fail("rename", work);
  int d = open(dir, O_RDONLY | O_DIRECTORY);
  if (d < 0) return fail("open", dir);
  if (fsync(d) != 0) return fail("fsync", dir);
  close(d);
  free(work);
  free(dir);
  return 0;
}
