# The two commands a new machine needs: `make run` and `make test`; and
# `make install` to have the programs and `man trkedit` at hand.
.PHONY: all deps build test run install clean lint fuzz bench web web-run package

# Where `make install` puts the programs (PREFIX/bin) and the manual page
# (PREFIX/share/man/man1): a directory of the user's own, so no sudo.
PREFIX ?= $(HOME)/.local

all: build

deps:
	@bash scripts/install-deps.sh

build: deps
	cmake --preset default
	cmake --build --preset default

test: deps
	cmake --preset ci
	cmake --build --preset ci
	ctest --preset ci
	bash scripts/lint.sh build/ci
	cmake --preset clang
	cmake --build --preset clang
	ctest --preset clang
	cmake --preset asan
	cmake --build --preset asan
	ctest --preset asan
	bash scripts/fuzz.sh --fresh 20

# clang-tidy (.clang-tidy) and cppcheck over src/, with the ci build's compile commands.
lint: deps
	cmake --preset ci
	bash scripts/lint.sh build/ci

# In-process and terminal benchmarks, with vim and nano as peers; not part of test.
bench: deps
	bash scripts/bench.sh

# Each fuzz target for FUZZ_SECONDS (a minute unless given) with libFuzzer
# (clang), growing build/fuzz-clang/corpus, in FUZZ_JOBS processes each, or
# only the FUZZ_TARGETS named: make fuzz FUZZ_SECONDS=3600 FUZZ_JOBS=14
# FUZZ_TARGETS=keys.
FUZZ_SECONDS ?= 60
FUZZ_JOBS ?= 1
FUZZ_TARGETS ?=
fuzz: deps
	bash scripts/fuzz.sh --jobs $(FUZZ_JOBS) $(addprefix --only ,$(FUZZ_TARGETS)) $(FUZZ_SECONDS)

# A Debian package of the programs in build/package (CPack): trkedit_VERSION_ARCH.deb,
# then checked unpacked into a scratch root (scripts/check-package.sh).
package: deps
	cmake --preset package
	cmake --build --preset package
	cd build/package && rm -f trkedit_*.deb && cpack -G DEB
	bash scripts/check-package.sh build/package/trkedit_*.deb

# Starts the editor in ./run on the sample tracks, so the track list shows at
# once; samples are added there only where missing, and nothing is removed.
# Only what running it needs is installed and built: no tests, no tools.
run:
	@bash scripts/install-deps.sh --run
	cmake --preset run
	cmake --build --preset run
	@bash scripts/run-examples.sh build/run

# The web page in build/web (index.html, trkedit.js, trkedit.wasm), built
# with emscripten in build/web-build; web-run serves it on this machine only.
WEB_PORT ?= 8000
web: deps
	@bash scripts/build-web.sh

web-run: web
	@echo "trkedit in a browser: http://127.0.0.1:$(WEB_PORT)/  (Ctrl-C stops the server)"
	@python3 -m http.server $(WEB_PORT) --bind 127.0.0.1 -d build/web

install: build
	cmake --install build/default --prefix "$(PREFIX)"
	@case ":$$PATH:" in *":$(PREFIX)/bin:"*) ;; \
	  *) echo "$(PREFIX)/bin is not on PATH: add  export PATH=\"$(PREFIX)/bin:\$$PATH\"  to ~/.profile";; esac

# The build only: ./run holds tracks the user saved there.
clean:
	rm -rf build
