#!/usr/bin/env python3
"""Checks winget manifests (YAML) against the published schemas in packaging/winget-schema,
each by its ManifestType and ManifestVersion, with Debian's python3-jsonschema; also that
the files of one folder agree on the package and its version.

    check_winget.py FOLDER      (prints each manifest's verdict; exit 1 on any error)
"""
import json
import sys
from pathlib import Path

import jsonschema
import yaml

ROOT = Path(__file__).resolve().parent.parent
SCHEMAS = ROOT / "packaging" / "winget-schema"


def schema_for(kind, version):
    path = SCHEMAS / version / ("manifest.%s.%s.json" % (kind, version))
    if not path.exists():
        return None
    return json.loads(path.read_text(encoding="utf-8"))


def check_manifest(path):
    """The errors of one manifest, each a line that names the file and the field."""
    try:
        data = yaml.safe_load(Path(path).read_text(encoding="utf-8"))
    except yaml.YAMLError as error:
        return ["%s: not YAML: %s" % (path, error)]
    if not isinstance(data, dict):
        return ["%s: not a mapping" % path]
    schema = schema_for(str(data.get("ManifestType")), str(data.get("ManifestVersion")))
    if schema is None:
        return ["%s: no published schema for ManifestType %r, ManifestVersion %r"
                % (path, data.get("ManifestType"), data.get("ManifestVersion"))]
    # YAML reads a date as a date; winget reads the text, as the schema's format does.
    data = json.loads(json.dumps(data, default=str))
    validator = jsonschema.Draft7Validator(schema, format_checker=jsonschema.FormatChecker())
    return ["%s: %s: %s" % (path, "/".join(str(p) for p in e.absolute_path) or "(top)", e.message)
            for e in sorted(validator.iter_errors(data), key=lambda e: list(e.absolute_path))]


def check_folder(folder):
    errors = []
    manifests = sorted(Path(folder).glob("*.yaml"))
    kinds = {}
    for path in manifests:
        errors += check_manifest(path)
        data = yaml.safe_load(path.read_text(encoding="utf-8")) or {}
        if isinstance(data, dict):
            kinds[data.get("ManifestType")] = data
    for kind in ("version", "installer", "defaultLocale"):
        if kind not in kinds:
            errors.append("%s: no %s manifest" % (folder, kind))
    ids = {(d.get("PackageIdentifier"), str(d.get("PackageVersion"))) for d in kinds.values()}
    if len(ids) > 1:
        errors.append("%s: the manifests name different packages or versions: %s" % (folder, sorted(ids)))
    return errors


def main():
    errors = check_folder(sys.argv[1])
    for error in errors:
        print(error)
    print("winget manifests in %s: %s" % (sys.argv[1], "%d errors" % len(errors) if errors else "valid"))
    return 1 if errors else 0


if __name__ == "__main__":
    sys.exit(main())
