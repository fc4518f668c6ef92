"""What the AT-SPI scripts look for in an application's tree of accessible objects."""
import pyatspi


def entries(node, found):
    """Appends every text entry under `node` to `found`, in tree order, and returns it."""
    if node is None:
        return found
    if node.getRole() in (pyatspi.ROLE_ENTRY, pyatspi.ROLE_TEXT):
        found.append(node)
    for child in node:
        entries(child, found)
    return found
