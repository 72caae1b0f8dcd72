# The two commands a new machine needs: `make run` and `make test`.
.PHONY: all deps build test run clean lint fuzz bench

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

# Each fuzz target for a minute with libFuzzer (clang), growing build/fuzz-clang/corpus.
fuzz: deps
	bash scripts/fuzz.sh 60

# Starts the editor in a fresh copy of the sample tracks, so the track list shows at once.
run: build
	@bash scripts/run-examples.sh build/default

clean:
	rm -rf build run
