"""What every builder step shares: where sources and outputs are, incremental writes and located errors."""
from pathlib import Path


class ContentError(Exception):
    """A fault in a content source; str() is 'file:line: reason'."""

    def __init__(self, path, line, reason):
        super().__init__(f"{path}:{line}: {reason}" if line else f"{path}: {reason}")
        self.path, self.line, self.reason = path, line, reason


class Context:
    def __init__(self, source: Path, out: Path, gen: Path):
        self.source = source.resolve()
        self.content = self.source / "content"
        self.out = out.resolve()
        self.gen = gen.resolve()
        self.out.mkdir(parents=True, exist_ok=True)
        self.gen.mkdir(parents=True, exist_ok=True)
        self.shared = {}  # results one step leaves for later ones, e.g. shared["texts"] = set of keys
        self._counts = {}
        self._written = set()

    def features(self):
        """The feature folders under content/, in name order (theme included)."""
        return sorted(p for p in self.content.iterdir() if p.is_dir()) if self.content.is_dir() else []

    def sources(self, pattern):
        """Every file under content/ matching pattern (relative glob, e.g. '*/tables/*.csv'), in name order."""
        return sorted(self.content.glob(pattern)) if self.content.is_dir() else []

    def rel(self, path: Path):
        try:
            return str(Path(path).resolve().relative_to(self.source))
        except ValueError:
            return str(path)

    def error(self, path, line, reason):
        raise ContentError(self.rel(path), line, reason)

    def write(self, path: Path, data, step=None):
        """Writes bytes or text only when they differ from what is there, so time stamps stay for unchanged output."""
        path = Path(path)
        if isinstance(data, str):
            data = data.encode("utf-8")
        self._written.add(path.resolve())
        if path.exists() and path.read_bytes() == data:
            return False
        path.parent.mkdir(parents=True, exist_ok=True)
        tmp = path.with_name(path.name + ".tmp")
        tmp.write_bytes(data)
        tmp.replace(path)
        if step:
            self._counts[step] = self._counts.get(step, 0) + 1
        return True

    def written(self):
        """Every output path this build wrote or found already up to date."""
        return set(self._written)

    def count(self, step, n=1):
        self._counts[step] = self._counts.get(step, 0) + n

    def summary(self, step):
        return f"{self._counts.get(step, 0)} updated"

    def progress(self, text):
        print(f"content: {text}", flush=True)

    def finish(self):
        pass
